#pragma once

#include <memory>

#include "app/game_session.h"
#include "app/options.h"
#include "engine/core/frame_timings.h"
#include "engine/platform/sdl_window.h"
#include "engine/runtime/frame_capture.h"
#include "engine/runtime/frame_renderer.h"

namespace app {

// What every windowed mode (play, a screenshot, the icons) opens before its first frame and
// closes after its last: the game's session, the window and the renderer on it, and the
// capture service through which tools photograph the world while the renderer stands.
class WindowedGame {
  public:
    // The content loads while the window and its context open; null once what stopped either
    // is said on stderr. A hidden window draws pictures, offscreen where there is no display.
    // A profile given times both and is the engine's from then on.
    static std::unique_ptr<WindowedGame> Open(const Options& options, bool hidden,
                                              engine::StartupProfile* profile);

    GameSession& session() { return *session_; }
    engine::Engine& engine() { return session_->engine(); }
    engine::platform::SdlWindow& window() { return *window_; }
    engine::FrameRenderer& renderer() { return *renderer_; }

    // The end of every mode: the stats line when asked for, the session's finish and its
    // status line on stdout; the exit code.
    int Close(const Options& options, const engine::FrameTimings& timings, bool ok);

  private:
    WindowedGame() = default;

    std::unique_ptr<GameSession> session_;
    std::unique_ptr<engine::platform::SdlWindow> window_;
    std::unique_ptr<engine::FrameRenderer> renderer_;
    std::unique_ptr<engine::FrameCapture> capture_;
};

}  // namespace app
