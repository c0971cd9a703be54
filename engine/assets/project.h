#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/result.h"
#include "engine/core/tag_manager.h"

namespace engine {

// The content's project file, project.json:
//
//   { "tags": ["Player", "Collectable"],
//     "layers": { "6": "Collectable", "7": "CollectedCollectable" },
//     "scenes": ["Scenes/Startup", "Scenes/Store", "Scenes/Level", "Scenes/Level"] }
//
// "scenes" is the build order; one scene file may stand at several build indices.
struct Project {
    // The engine's built-in tags and layers plus the project's own.
    TagManager tags;
    std::vector<std::string> scenes;

    // A failure's message starts with `file`.
    static Result<Project> Parse(const nlohmann::ordered_json& document, const std::string& file);
};

}  // namespace engine
