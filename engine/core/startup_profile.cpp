#include "engine/core/startup_profile.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/assert.h"
#include "engine/core/world.h"

namespace engine {

StartupProfile::StartupProfile(Clock clock) : clock_(std::move(clock)) {}

void StartupProfile::Begin(const char* phase) {
    const std::lock_guard lock(mutex_);
    // Names are compared by their text, so a phase begun again adds to its earlier total.
    auto it = std::find_if(phases_.begin(), phases_.end(),
                           [&](const auto& entry) { return entry.first == phase; });
    if (it == phases_.end()) {
        it = phases_.emplace(phases_.end(), phase, 0.0);
    }
    // The phase is kept as an index because phases_ may reallocate as new names arrive.
    open_[std::this_thread::get_id()].push_back(
        {static_cast<std::size_t>(it - phases_.begin()), clock_(), 0.0});
}

void StartupProfile::End() {
    const std::lock_guard lock(mutex_);
    std::vector<Open>& open = open_[std::this_thread::get_id()];
    CAKERUN_ASSERT(!open.empty(), "a start-up phase ends that never began on its thread");
    const Open done = open.back();
    open.pop_back();
    const double whole = clock_() - done.started;
    phases_[done.phase].second += whole - done.inner;
    if (!open.empty()) {
        // The outer phase is charged with the whole inner time, nested parts included. If A lasts
        // 10 s around B of 6 s around C of 2 s, the totals are 4, 4 and 2, which add up to 10.
        open.back().inner += whole;
    }
}

std::string StartupProfile::Report() const {
    const std::lock_guard lock(mutex_);
    std::string report;
    for (const auto& [name, seconds] : phases_) {
        char line[96];
        std::snprintf(line, sizeof line, "%s%s %.1f ms", report.empty() ? "" : ", ", name.c_str(),
                      seconds * 1000.0);
        report += line;
    }
    return report;
}

double StartupProfile::Seconds(const std::string& phase) const {
    const std::lock_guard lock(mutex_);
    for (const auto& [name, seconds] : phases_) {
        if (name == phase) {
            return seconds;
        }
    }
    return 0.0;
}

ProfilePhase::ProfilePhase(const char* phase)
    : ProfilePhase(World::CurrentService<StartupProfile>(), phase) {}

ProfilePhase::ProfilePhase(StartupProfile* profile, const char* phase) : profile_(profile) {
    if (profile_ != nullptr) {
        profile_->Begin(phase);
    }
}

ProfilePhase::~ProfilePhase() {
    if (profile_ != nullptr) {
        profile_->End();
    }
}

}  // namespace engine
