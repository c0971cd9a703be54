#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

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

// The short track that the end-of-level tests steer with `Collecting` (level_drags.h): twelve
// cakes, four gates and four obstacles in 400 units, so that a run reaches the score board with
// fewer cakes than there are score boxes. It is a test's own level, not one of the game's: it
// is played from a copy of the content with it added at the end of the build order.
inline constexpr const char* ShortLevel = "Scenes/ShortLevel";

// As TestLevelRun, on the short track.
inline app::Options ShortLevelRun(const TempFolder& folder, const std::string& dragScript) {
    const std::filesystem::path content = folder.File("content");
    std::filesystem::copy(CAKERUN_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    std::filesystem::copy_file(std::string(CAKERUN_TEST_DATA_DIR) + "/short_level.json",
                               content / (std::string(ShortLevel) + ".json"));
    nlohmann::ordered_json project =
        nlohmann::ordered_json::parse(std::ifstream(content / "project.json"));
    project["scenes"].push_back(ShortLevel);
    std::ofstream(content / "project.json") << project.dump(2);
    app::Options options = TestLevelRun(folder, dragScript, ShortLevel);
    options.contentDir = content.string();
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
