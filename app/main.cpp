#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/headless_run.h"
#include "app/options.h"
#include "engine/platform/display.h"

int main(int argc, char** argv) {
    app::Options options;
    std::string error;
    if (!app::ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "cakerun: %s\n%s", error.c_str(), app::UsageText());
        return 2;
    }
    if (options.showHelp) {
        std::fputs(app::UsageText(), stdout);
        return 0;
    }
    if (options.contentDir.empty()) {
        options.contentDir = CAKERUN_CONTENT_DIR;
    }
    if (options.headless) {
        return app::RunHeadless(options);
    }
    std::string reason;
    if (!engine::platform::DisplayAvailable(reason)) {
        std::fprintf(stderr, "cakerun: no display to open a window on (%s); use --headless\n", reason.c_str());
        return 1;
    }
    std::fprintf(stderr, "cakerun: the desktop window is not part of this build yet; use --headless\n");
    return 1;
}
