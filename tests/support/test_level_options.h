#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/options.h"
#include "engine/platform/data_folder.h"
#include "engine/prefs/sqlite_settings_store.h"
#include "support/temp_folder.h"

namespace testing_support {

// A headless run of a level (the test track unless told), its start panel tapped at once and
// steered by `dragScript`, with its settings kept in `folder`.
inline app::Options TestLevelRun(const TempFolder& folder, const std::string& dragScript,
                                 const std::string& levelScene = "Scenes/TestLevel") {
    app::Options options;
    options.headless = true;
    options.tapStart = true;
    options.contentDir = CAKERUN_CONTENT_DIR;
    options.dataDir = folder.File("data");
    options.levelScene = levelScene;
    options.inputFile = folder.Write("drag.txt", dragScript);
    return options;
}

// The settings file such a run reads and writes, open outside it: to store what the run finds,
// or read back what it left.
inline std::unique_ptr<engine::SettingsStore> OpenRunSettings(const app::Options& options) {
    const std::string data = engine::platform::UserDataFolder(options.dataDir);
    std::filesystem::create_directories(data);
    return engine::SqliteSettingsStore::Open(
        (std::filesystem::path(data) / "settings.db").string());
}

}  // namespace testing_support
