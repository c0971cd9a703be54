#include "app/headless_run.h"

#include <cstdio>

#include "app/game_session.h"

namespace app {

int RunHeadless(const Options& options) {
    std::string error;
    std::unique_ptr<GameSession> session = GameSession::Open(options, error);
    if (session == nullptr) {
        std::fprintf(stderr, "cakerun: %s\n", error.c_str());
        return 1;
    }
    for (long long frame = 1; frame <= options.frames; ++frame) {
        session->Tick(frame, options.dt);
    }
    bool ok = true;
    const std::string status = session->Finish(ok);
    std::printf("%s\n", status.c_str());
    return ok ? 0 : 1;
}

}  // namespace app
