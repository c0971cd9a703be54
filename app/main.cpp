#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/headless_run.h"
#include "app/option_checks.h"
#include "app/options.h"
#include "app/window_run.h"
#include "engine/platform/display.h"

int main(int argc, char** argv) {
    engine::Result<app::Options> parsed = app::ParseOptions(argc, argv);
    if (!parsed) {
        // One line says what was wrong; the whole usage would bury it.
        std::fprintf(stderr, "cakerun: %s\nsee --help for the options\n", parsed.error().c_str());
        return 2;
    }
    app::Options& options = *parsed;
    if (options.showHelp) {
        std::fputs(app::UsageText(), stdout);
        return 0;
    }
    if (options.contentDir.empty()) {
        options.contentDir = CAKERUN_CONTENT_DIR;
    }
    if (const engine::Status possible = app::CheckOptions(options); !possible) {
        std::fprintf(stderr, "cakerun: %s\n", possible.error().c_str());
        return 2;
    }
    if (options.headless) {
        return app::RunHeadless(options);
    }
    std::string reason;
    // Pictures need no screen: they are rendered offscreen when there is none.
    if (options.screenshotFile.empty() && options.iconsFolder.empty() &&
        !engine::platform::DisplayAvailable(reason)) {
        std::fprintf(stderr, "cakerun: no display to open a window on (%s); use --headless\n",
                     reason.c_str());
        return 1;
    }
    return app::RunWindowed(options);
}
