#include "app/headless_run.h"

#include <cstdio>

#include "app/game_session.h"

namespace app {

int RunHeadless(const Options& options) {
    engine::Result<std::unique_ptr<GameSession>> opened = GameSession::Open(options);
    if (!opened) {
        std::fprintf(stderr, "cakerun: %s\n", opened.error().c_str());
        return 1;
    }
    std::unique_ptr<GameSession> session = std::move(*opened);
    for (long long frame = 1; frame <= options.frames && !session->engine().quitRequested();
         ++frame) {
        session->Tick(frame, options.dt);
    }
    bool ok = true;
    const std::string status = session->Finish(ok);
    std::printf("%s\n", status.c_str());
    return ok ? 0 : 1;
}

}  // namespace app
