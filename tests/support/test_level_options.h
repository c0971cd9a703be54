#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/options.h"
#include "engine/core/world.h"
#include "engine/platform/data_folder.h"
#include "engine/prefs/sqlite_settings_store.h"
#include "engine/ui/button.h"
#include "support/temp_folder.h"

namespace testing_support {

// The frame time of every headless run: the game's 60 Hz.
inline constexpr float Dt = 1.0f / 60.0f;

// The button on the object of that name in the running world, or null.
inline const engine::Button* NamedButton(const std::string& name) {
    const engine::GameObject* object = engine::World::Current().FindByName(name);
    return object != nullptr ? object->GetComponent<engine::Button>() : nullptr;
}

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
