#include "app/window_run.h"

#include <cstdio>
#include <memory>
#include <string>

#include "app/startup_report.h"
#include "app/windowed_game.h"
#include "engine/core/frame_timings.h"
#include "engine/core/startup_profile.h"
#include "engine/platform/sdl_audio_device.h"
#include "engine/platform/sdl_runtime.h"
#include "engine/render/bitmap.h"
#include "game/game_control.h"
#include "game/tools/icon_run.h"

namespace app {
namespace {

// Pixels a side of a shop icon: a card shows it at about a fifth of the screen's width.
constexpr int IconSize = 256;
// The icon run opens the store after the start-up scene; it has never needed more.
constexpr long long MaxIconFrames = 10;
// Figures of the last second or so: a whole run's would sort ever more frames each look.
constexpr int FramesPerLook = 60;

bool SaveScreenshot(WindowedGame& game, const Options& options, engine::FrameTimings& timings) {
    game.engine().SetScreenSize(options.width, options.height);
    engine::gl::FrameStats drawn;
    const engine::Result<engine::Bitmap> picture = game.renderer().RenderPicture(
        game.engine(), &game.session().renderAssets(), options.width, options.height, &drawn);
    if (!picture) {
        std::fprintf(stderr, "cakerun: --screenshot: %s\n", picture.error().c_str());
        return false;
    }
    timings.AddDrawn(drawn.drawCalls, drawn.triangles);
    if (const engine::Status written = picture->WritePng(options.screenshotFile); !written) {
        std::fprintf(stderr, "cakerun: --screenshot: %s\n", written.error().c_str());
        return false;
    }
    return true;
}

// The figures --stats logs at exit, of the frames since the last look, a few lines for the
// corner of the screen.
std::string FiguresOf(const engine::FrameTimings& timings) {
    const engine::FrameTimings::Summary s = timings.Summarise();
    char text[160];
    std::snprintf(text, sizeof text,
                  "median %.1f ms\n95th %.1f ms\n99th %.1f ms\n%.0f draw calls\n%.0f triangles",
                  s.median * 1000.0, s.p95 * 1000.0, s.p99 * 1000.0, s.drawCalls, s.triangles);
    return text;
}

// One frame of a picture mode, at the fixed frame time in a hidden window; false once the run
// is to end (the window closed, the pause panel's Quit).
bool TickPicture(WindowedGame& game, const Options& options, long long frame,
                 StartupReport& startup) {
    if (game.window().Poll(game.engine().input).quit) {
        return false;
    }
    {
        engine::ProfilePhase phase("first scene");
        game.session().Tick(frame, options.dt);
    }
    startup.FrameShown(game.engine());
    return !game.engine().quitRequested();
}

// --screenshot: --frames frames, the last one kept as a picture.
int TakeScreenshot(WindowedGame& game, const Options& options, StartupReport& startup) {
    engine::FrameTimings timings;
    bool ok = true;
    long long frame = 1;
    game.engine().SetRenderer([&] {
        if (frame == options.frames) {
            ok = SaveScreenshot(game, options, timings);
        }
    });
    for (; frame <= options.frames; ++frame) {
        const double start = engine::platform::NowSeconds();
        if (!TickPicture(game, options, frame, startup)) {
            break;
        }
        timings.AddFrame(engine::platform::NowSeconds() - start);
    }
    return game.Close(options, timings, ok);
}

// --icons: the shop's items, then the store's decor, photographed over the first frames.
int MakeIcons(WindowedGame& game, const Options& options, StartupReport& startup) {
    game::IconRun iconRun(options.iconsFolder, IconSize);
    bool ok = true;
    for (long long frame = 1; frame <= MaxIconFrames; ++frame) {
        if (!TickPicture(game, options, frame, startup)) {
            break;
        }
        if (const engine::Status made = iconRun.AfterFrame(); !made) {
            std::fprintf(stderr, "cakerun: --icons: %s\n", made.error().c_str());
            ok = false;
        }
        if (iconRun.done()) {
            break;
        }
    }
    if (!iconRun.done()) {
        std::fprintf(stderr, "cakerun: --icons: the store did not open to photograph its decor\n");
        ok = false;
    }
    return game.Close(options, {}, ok);
}

// Play with the real clock (or --dt's fixed step), with sound, until the window closes, Quit,
// or --frames.
int Play(WindowedGame& game, const Options& options, StartupReport& startup) {
    engine::Engine& engine = game.engine();
    engine::platform::SdlWindow& window = game.window();
    engine::FrameRenderer& renderer = game.renderer();
    // A machine without a sound card plays on without sound.
    engine::SdlAudioDevice speakers(game.session().audio().mixer());
    bool speakersTried = false;
    const bool runsForever = !options.framesGiven;
    bool paused = false;
    int width = options.width;
    int height = options.height;
    engine::FrameTimings timings;
    engine::FrameTimings recent;
    bool showFigures = false;
    engine.SetRenderer([&] {
        const engine::gl::FrameStats drawn =
            renderer.RenderToScreen(engine, &game.session().renderAssets(), width, height);
        timings.AddDrawn(drawn.drawCalls, drawn.triangles);
        recent.AddDrawn(drawn.drawCalls, drawn.triangles);
    });
    double last = engine::platform::NowSeconds();
    for (long long frame = 1; runsForever || frame <= options.frames; ++frame) {
        const engine::platform::SdlWindow::Events events = window.Poll(engine.input);
        if (events.quit) {
            break;
        }
        if (events.toggleFigures) {
            showFigures = !showFigures;
            renderer.SetOverlay(showFigures ? "..." : "");
        }
        if (events.background && !paused) {
            paused = true;
            speakers.Pause(true);
            // The player may never come back: what was written must be on disk now.
            engine.Settings().Sync();
        }
        if (events.foreground && paused) {
            paused = false;
            speakers.Pause(false);
        }
        if (paused) {
            engine::platform::WaitForEvents(100);
            // Coming back must not replay the time spent away as one long frame.
            last = engine::platform::NowSeconds();
            --frame;
            continue;
        }
        const double now = engine::platform::NowSeconds();
        const float dt = options.dtGiven ? options.dt : static_cast<float>(now - last);
        last = now;
        window.DrawableSize(width, height);
        engine.SetScreenSize(width, height);
        {
            engine::ProfilePhase phase("first scene");
            game.session().Tick(frame, dt);
            window.Swap();
        }
        // The pause panel's Quit ends the run as closing the window does.
        if (engine.quitRequested()) {
            break;
        }
        startup.FrameShown(game.engine());
        // Finding the sound card (or that there is none) takes up to a tenth of a second: the
        // player sees the level first and hears it from here on.
        if (!speakersTried && game::LevelIsOpen()) {
            speakersTried = true;
            speakers.Open();
        }
        const double seconds = engine::platform::NowSeconds() - now;
        timings.AddFrame(seconds);
        recent.AddFrame(seconds);
        if (frame % FramesPerLook == 0) {
            if (showFigures) {
                renderer.SetOverlay(FiguresOf(recent));
            }
            recent = {};
        }
    }
    return game.Close(options, timings, true);
}

}  // namespace

int RunWindowed(const Options& options) {
    const bool screenshot = !options.screenshotFile.empty();
    const bool icons = !options.iconsFolder.empty();
    StartupReport startup(options.startupProfile);
    // Pictures are made in a hidden window, at the fixed frame time, in silence.
    std::unique_ptr<WindowedGame> game =
        WindowedGame::Open(options, screenshot || icons, startup.profile());
    if (game == nullptr) {
        return 1;
    }
    if (icons) {
        return MakeIcons(*game, options, startup);
    }
    if (screenshot) {
        return TakeScreenshot(*game, options, startup);
    }
    return Play(*game, options, startup);
}

}  // namespace app
