/*
 * Reads the project document into tags, layer names and the scene build list. Project::Parse runs
 * ParseInto, which walks the document's keys, fills a local Project and hands it over once the
 * whole document has passed. The first fault ends the walk with a message that starts with the
 * file and shows the offending value or key.
 */
#include "engine/assets/project.h"

#include <nlohmann/json.hpp>

#include "engine/reflect/asset_path.h"
#include "engine/reflect/json_excerpt.h"

namespace engine {
namespace {

// Returns false so that ParseInto can set the message and leave in one statement. The one-argument
// Fail used by Parse is a different function, which makes a failed Result.
bool Fail(std::string& error, const std::string& file, const std::string& what,
          const nlohmann::ordered_json& got) {
    error = file + ": " + what + ", got " + Shown(got);
    return false;
}

// The reading itself, one early return per fault.
bool ParseInto(const nlohmann::ordered_json& document, const std::string& file, Project& out,
               std::string& error) {
    if (!document.is_object()) {
        return Fail(error, file, "expected an object with \"tags\", \"layers\" and \"scenes\"",
                    document);
    }
    // Filled separately from `out`, so a fault halfway through leaves the caller's project as it
    // was.
    Project project;
    // No key is required: a missing one leaves its part of the project at the default, and {}
    // parses.
    for (const auto& [key, value] : document.items()) {
        if (key == "tags") {
            if (!value.is_array()) {
                return Fail(error, file, "tags: expected a list of names", value);
            }
            for (const auto& tag : value) {
                if (!tag.is_string() || tag.get<std::string>().empty()) {
                    return Fail(error, file, "tags: expected a list of names", value);
                }
                project.tags.AddTag(tag.get<std::string>());
            }
        } else if (key == "layers") {
            if (!value.is_object()) {
                return Fail(error, file,
                            "layers: expected an object such as {\"6\": \"Collectable\"}", value);
            }
            for (const auto& [number, name] : value.items()) {
                const std::size_t digits = number.find_first_not_of("0123456789");
                // The length and digit tests come before stoi, so it gets one or two digits and
                // cannot throw. "6" and "06" both give 6; "", "-1" and "123" give -1; "32"
                // converts but fails the range check below.
                const int layer = number.empty() || number.size() > 2 || digits != std::string::npos
                                      ? -1
                                      : std::stoi(number);
                if (layer < 0 || layer > 31) {
                    error = file + ": layers: expected layer numbers from 0 to 31, got \"" +
                            number + "\"";
                    return false;
                }
                if (!name.is_string() || name.get<std::string>().empty()) {
                    return Fail(error, file, "layers." + number + ": expected a name", name);
                }
                project.tags.SetLayerName(layer, name.get<std::string>());
            }
        } else if (key == "scenes") {
            if (!value.is_array()) {
                return Fail(error, file, "scenes: expected a list of scene paths", value);
            }
            for (const auto& scene : value) {
                if (!scene.is_string() || !IsAssetPath(scene.get<std::string>())) {
                    return Fail(error, file,
                                "scenes: expected a list of scene paths such as \"Scenes/Level\"",
                                scene);
                }
                // Appended in document order with repeats kept, because the position in this list
                // is the build index.
                project.scenes.push_back(scene.get<std::string>());
            }
        } else {
            error = file + ": unknown key \"" + key + "\"; a project has tags, layers and scenes";
            return false;
        }
    }
    out = std::move(project);
    return true;
}

}  // namespace

Result<Project> Project::Parse(const nlohmann::ordered_json& document, const std::string& file) {
    Project project;
    if (std::string error; !ParseInto(document, file, project, error)) {
        return Fail(error);
    }
    return project;
}

}  // namespace engine
