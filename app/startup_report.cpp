#include "app/startup_report.h"

#include <chrono>

#include "engine/core/log.h"
#include "game/game_control.h"

namespace app {
namespace {

// Durations use the steady clock, which does not jump when the system time is set; the epoch time
// below is only for the logged moment.
double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double EpochSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

StartupReport::StartupReport(bool enabled) {
    if (enabled) {
        profile_.emplace(SteadySeconds);
        began_ = SteadySeconds();
    }
}

void StartupReport::FrameShown(engine::World& world) {
    if (profile() == nullptr || !game::LevelIsOpen()) {
        return;
    }
    reported_ = true;
    world.Provide<engine::StartupProfile>(nullptr);
    engine::Log::Info(
        "start-up: the level's first frame %.1f ms after the options were read (%s); "
        "shown at %.6f",
        (SteadySeconds() - began_) * 1000.0, profile_->Report().c_str(), EpochSeconds());
}

}  // namespace app
