#include "app/window_run.h"

#include <cstdio>
#include <future>

#include "app/game_session.h"
#include "app/startup_report.h"
#include "engine/core/frame_timings.h"
#include "engine/core/log.h"
#include "engine/platform/display.h"
#include "engine/platform/sdl_audio_device.h"
#include "engine/platform/sdl_runtime.h"
#include "engine/platform/sdl_window.h"
#include "engine/render/bitmap.h"
#include "engine/runtime/frame_capture.h"
#include "engine/runtime/frame_renderer.h"
#include "game/game_control.h"
#include "game/tools/icon_run.h"

namespace app {
namespace {

// Pixels a side of a shop icon: a card shows it at about a fifth of the screen's width.
constexpr int IconSize = 256;
// The icon run opens the store after the start-up scene; it has never needed more.
constexpr long long MaxIconFrames = 10;

bool SaveScreenshot(GameSession& session, engine::FrameRenderer& renderer, const Options& options,
                    engine::FrameTimings& timings) {
    session.engine().SetScreenSize(options.width, options.height);
    engine::gl::FrameStats drawn;
    const engine::Result<engine::Bitmap> picture = renderer.RenderPicture(
        session.engine(), &session.renderAssets(), options.width, options.height, &drawn);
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

}  // namespace

int RunWindowed(const Options& options) {
    const bool screenshot = !options.screenshotFile.empty();
    const bool icons = !options.iconsFolder.empty();
    // Pictures are made in a hidden window, at the fixed frame time, in silence.
    const bool picture = screenshot || icons;
    StartupReport startup(options.startupProfile);
    // The content loads while the window and its context open: neither needs the other, and
    // each takes about a tenth of a second. Until the join the content's thread alone touches
    // the session and the window's thread alone touches SDL and GL.
    std::future<engine::Result<std::unique_ptr<GameSession>>> loading =
        std::async(std::launch::async, [&options] { return GameSession::Open(options); });
    engine::platform::SdlWindow::Settings settings;
    settings.width = options.width;
    settings.height = options.height;
    settings.hidden = picture;
    settings.vsync = !picture;
    // Pictures can be taken on a machine without a screen.
    std::string noDisplay;
    settings.offscreen = picture && !engine::platform::DisplayAvailable(noDisplay);
    engine::Result<std::unique_ptr<engine::platform::SdlWindow>> opened = [&] {
        engine::ProfilePhase phase("window and context");
        return engine::platform::SdlWindow::Open(settings);
    }();
    // Bad content is the fault to report even where no window opened.
    engine::Result<std::unique_ptr<GameSession>> started = loading.get();
    if (!started) {
        std::fprintf(stderr, "cakerun: %s\n", started.error().c_str());
        return 1;
    }
    std::unique_ptr<GameSession> session = std::move(*started);
    if (!opened) {
        std::fprintf(stderr, "cakerun: %s\n", opened.error().c_str());
        return 1;
    }
    std::unique_ptr<engine::platform::SdlWindow> window = std::move(*opened);
    if (const engine::Bitmap* icon = session->renderAssets().FindBitmap("Textures/AppIcon")) {
        window->SetIcon(*icon);
    }
    engine::Result<std::unique_ptr<engine::FrameRenderer>> created =
        engine::FrameRenderer::Create(window->es(), session->TakeFont());
    if (!created) {
        std::fprintf(stderr, "cakerun: the renderer cannot start on %s: %s\n",
                     window->glVersion().c_str(), created.error().c_str());
        return 1;
    }
    std::unique_ptr<engine::FrameRenderer> renderer = std::move(*created);
    const char* smoothing = renderer->smoothing() == engine::FrameRenderer::Smoothing::EdgeFilter
                                ? "by an edge filter"
                                : "by multisampling offscreen";
    engine::Log::Info("drawing with %s, edges smoothed %s", window->glVersion().c_str(), smoothing);
    // Pictures are silent; a machine without a sound card plays on without sound.
    engine::SdlAudioDevice speakers(session->audio().mixer());
    bool speakersTried = picture;

    engine::Engine& engine = session->engine();
    // Tools photograph models through the world while the renderer stands.
    const engine::FrameCapture capture(*renderer, engine, &session->renderAssets());
    const bool runsForever = !picture && !options.framesGiven;
    game::IconRun iconRun(options.iconsFolder, IconSize);
    // The icons are made over the first frames: the shop's, then the store's.
    const long long lastFrame = icons ? MaxIconFrames : options.frames;
    bool paused = false;
    bool ok = true;
    long long frame = 1;
    int width = options.width;
    int height = options.height;
    engine::FrameTimings timings;
    // Figures of the last second or so: a whole run's would sort ever more frames each look.
    constexpr int FramesPerLook = 60;
    engine::FrameTimings recent;
    bool showFigures = false;
    engine.SetRenderer([&] {
        if (screenshot && frame == options.frames) {
            ok = SaveScreenshot(*session, *renderer, options, timings);
        } else if (!picture) {
            const engine::gl::FrameStats drawn =
                renderer->RenderToScreen(engine, &session->renderAssets(), width, height);
            timings.AddDrawn(drawn.drawCalls, drawn.triangles);
            recent.AddDrawn(drawn.drawCalls, drawn.triangles);
        }
    });
    double last = engine::platform::NowSeconds();
    for (; runsForever || frame <= lastFrame; ++frame) {
        const engine::platform::SdlWindow::Events events = window->Poll(engine.input);
        if (events.quit) {
            break;
        }
        if (events.toggleFigures) {
            showFigures = !showFigures;
            renderer->SetOverlay(showFigures ? "..." : "");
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
        const float dt = picture || options.dtGiven ? options.dt : static_cast<float>(now - last);
        last = now;
        if (!picture) {
            window->DrawableSize(width, height);
            engine.SetScreenSize(width, height);
        }
        {
            engine::ProfilePhase phase("first scene");
            session->Tick(frame, dt);
            if (!picture) {
                window->Swap();
            }
        }
        // The pause panel's Quit ends the run as closing the window does.
        if (engine.quitRequested()) {
            break;
        }
        if (icons) {
            if (const engine::Status made = iconRun.AfterFrame(); !made) {
                std::fprintf(stderr, "cakerun: --icons: %s\n", made.error().c_str());
                ok = false;
            }
            if (iconRun.done()) {
                break;
            }
        }
        startup.FrameShown();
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
                renderer->SetOverlay(FiguresOf(recent));
            }
            recent = {};
        }
    }
    engine.SetRenderer(nullptr);
    if (icons && !iconRun.done()) {
        std::fprintf(stderr, "cakerun: --icons: the store did not open to photograph its decor\n");
        ok = false;
    }
    if (options.stats) {
        engine::Log::Info("stats: %s", timings.Line().c_str());
    }
    bool finished = true;
    const std::string status = session->Finish(finished);
    std::printf("%s\n", status.c_str());
    return ok && finished ? 0 : 1;
}

}  // namespace app
