#pragma once

#include <optional>

#include "engine/core/startup_profile.h"
#include "engine/core/world.h"

namespace app {

// With --startup-profile, times the phases of start-up and logs once, when the level's first
// frame is on screen, where the wait went and the wall-clock moment it ended, which
// tools/startup_time sets beside a bare window's.
class StartupReport {
  public:
    explicit StartupReport(bool enabled);
    StartupReport(const StartupReport&) = delete;
    StartupReport& operator=(const StartupReport&) = delete;

    // The profile that takes the phases, until the level's first frame; null when start-up is
    // not profiled.
    engine::StartupProfile* profile() {
        return reported_ ? nullptr : profile_ ? &*profile_ : nullptr;
    }

    // After each frame of the world is shown; the first of the level withdraws the profile from
    // it and logs.
    void FrameShown(engine::World& world);

  private:
    std::optional<engine::StartupProfile> profile_;
    bool reported_ = false;
    double began_ = 0.0;
};

}  // namespace app
