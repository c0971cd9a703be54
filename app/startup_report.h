#pragma once

#include <optional>

#include "engine/core/startup_profile.h"

namespace app {

// With --startup-profile, times the phases of start-up and logs once, when the level's first
// frame is on screen, where the wait went and the wall-clock moment it ended, which
// tools/startup_time sets beside a bare window's.
class StartupReport {
  public:
    explicit StartupReport(bool enabled);
    ~StartupReport();
    StartupReport(const StartupReport&) = delete;
    StartupReport& operator=(const StartupReport&) = delete;

    // After each frame is shown.
    void FrameShown();

  private:
    // Until the level's first frame, this profile takes the phases.
    bool Reporting() const;

    std::optional<engine::StartupProfile> profile_;
    double began_ = 0.0;
};

}  // namespace app
