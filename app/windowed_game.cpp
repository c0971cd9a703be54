#include "app/windowed_game.h"

#include <cstdio>
#include <future>
#include <string>

#include "engine/core/log.h"
#include "engine/core/startup_profile.h"
#include "engine/platform/display.h"
#include "engine/render/bitmap.h"

namespace app {

std::unique_ptr<WindowedGame> WindowedGame::Open(const Options& options, bool hidden,
                                                 engine::StartupProfile* profile) {
    // Neither needs the other, and each takes about a tenth of a second; the window's thread
    // then makes the renderer and warms its draws. Until the join the content's thread alone
    // touches the session and its world (the current one, made there), and the window's thread
    // alone touches SDL and GL; so the window's phases are handed the profile rather than
    // reading it from a world.
    std::future<engine::Result<std::unique_ptr<GameSession>>> loading = std::async(
        std::launch::async, [&options, profile] { return GameSession::Open(options, profile); });
    engine::platform::SdlWindow::Settings settings;
    settings.width = options.width;
    settings.height = options.height;
    settings.hidden = hidden;
    settings.vsync = !hidden;
    // Pictures can be taken on a machine without a screen.
    std::string noDisplay;
    settings.offscreen = hidden && !engine::platform::DisplayAvailable(noDisplay);
    engine::Result<std::unique_ptr<engine::platform::SdlWindow>> opened = [&] {
        engine::ProfilePhase phase(profile, "window and context");
        return engine::platform::SdlWindow::Open(settings);
    }();
    // The renderer needs nothing of the content but its font, set once it is baked.
    engine::Result<std::unique_ptr<engine::FrameRenderer>> created = engine::Fail("no window");
    if (opened) {
        created = engine::FrameRenderer::Create((*opened)->es(), engine::Font(), profile);
    }
    if (opened && created && !hidden) {
        // Mesa's software rasteriser builds each program's code for the state of its first draw:
        // for the first frame, a third of a second the player would wait after the content.
        // Pictures are drawn into buffers of other formats and wait for nobody.
        engine::ProfilePhase phase(profile, "draws warmed");
        int width = 0;
        int height = 0;
        (*opened)->DrawableSize(width, height);
        (*created)->Warm(width, height);
    }
    // Bad content is the fault to report even where no window opened.
    engine::Result<std::unique_ptr<GameSession>> started = loading.get();
    if (!started) {
        std::fprintf(stderr, "cakerun: %s\n", started.error().c_str());
        return nullptr;
    }
    if (!opened) {
        std::fprintf(stderr, "cakerun: %s\n", opened.error().c_str());
        return nullptr;
    }
    if (!created) {
        std::fprintf(stderr, "cakerun: the renderer cannot start on %s: %s\n",
                     (*opened)->glVersion().c_str(), created.error().c_str());
        return nullptr;
    }
    std::unique_ptr<WindowedGame> game(new WindowedGame());
    game->session_ = std::move(*started);
    game->window_ = std::move(*opened);
    if (const engine::Bitmap* icon =
            game->session_->renderAssets().FindBitmap("Textures/AppIcon")) {
        game->window_->SetIcon(*icon);
    }
    (*created)->SetFont(game->session_->TakeFont());
    game->renderer_ = std::move(*created);
    const char* smoothing =
        game->renderer_->smoothing() == engine::FrameRenderer::Smoothing::EdgeFilter
            ? "by an edge filter"
            : "by multisampling offscreen";
    engine::Log::Info("drawing with %s, edges smoothed %s", game->window_->glVersion().c_str(),
                      smoothing);
    game->capture_ = std::make_unique<engine::FrameCapture>(*game->renderer_, game->engine(),
                                                            &game->session_->renderAssets());
    return game;
}

int WindowedGame::Close(const Options& options, const engine::FrameTimings& timings, bool ok) {
    engine().SetRenderer(nullptr);
    if (options.stats) {
        engine::Log::Info("stats: %s", timings.Line().c_str());
    }
    bool finished = true;
    const std::string status = session_->Finish(finished);
    std::printf("%s\n", status.c_str());
    return ok && finished ? 0 : 1;
}

}  // namespace app
