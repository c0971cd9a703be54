#pragma once

#include <string>

#include "app/options.h"
#include "support/temp_folder.h"

namespace testing_support {

// A headless run of the test track, its start panel tapped at once and steered by
// `dragScript`, with its settings kept in `folder`.
inline app::Options TestLevelRun(const TempFolder& folder, const std::string& dragScript) {
    app::Options options;
    options.headless = true;
    options.tapStart = true;
    options.contentDir = CAKERUN_CONTENT_DIR;
    options.dataDir = folder.File("data");
    options.levelScene = "Scenes/TestLevel";
    options.inputFile = folder.Write("drag.txt", dragScript);
    return options;
}

}  // namespace testing_support
