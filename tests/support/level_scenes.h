#pragma once

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace testing_support {

// The road surface lies at y 0 and reaches this far either side of the middle.
inline constexpr float RoadHalfWidth = 8.0f;

// The twenty levels of content/project.json in their order, without the test track.
inline std::vector<std::string> GameLevelScenes() {
    std::ifstream file(std::string(CAKERUN_CONTENT_DIR) + "/project.json");
    const nlohmann::json project = nlohmann::json::parse(file);
    std::vector<std::string> scenes;
    for (const auto& scene : project["scenes"]) {
        const std::string path = scene.get<std::string>();
        if (std::regex_match(path, std::regex("Scenes/Level[0-9]+"))) {
            scenes.push_back(path);
        }
    }
    return scenes;
}

// Every scene a level plays in: the twenty and the test track after them.
inline std::vector<std::string> PlayableLevelScenes() {
    std::vector<std::string> scenes = GameLevelScenes();
    scenes.push_back("Scenes/TestLevel");
    return scenes;
}

}  // namespace testing_support
