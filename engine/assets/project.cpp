#include "engine/assets/project.h"

#include <nlohmann/json.hpp>

#include "engine/reflect/asset_path.h"
#include "engine/reflect/object_reader.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;
using Reader = ObjectReader<Json>;

// The reading itself, one early return per fault.
bool ParseInto(const Json& document, const std::string& file, Project& out, std::string& error) {
    if (!document.is_object()) {
        error = file + ": expected an object with \"tags\", \"layers\" and \"scenes\", got " +
                Shown(document);
        return false;
    }
    Reader::Wording wording = Reader::NamingFile(file);
    wording.unknown = [file](const std::string& key, const std::string&) {
        return file + ": unknown key \"" + key + "\"; a project has tags, layers and scenes";
    };
    Reader fields(document, std::move(wording), error);
    fields.Allow({"tags", "layers", "scenes"});
    if (!fields.NoOtherKeys()) {
        return false;
    }
    Project project;
    if (const Json* tags = fields.Find("tags")) {
        if (!tags->is_array()) {
            return fields.Wrong("tags", "a list of names", *tags);
        }
        for (const auto& tag : *tags) {
            if (!tag.is_string() || tag.get<std::string>().empty()) {
                return fields.Wrong("tags", "a list of names", *tags);
            }
            project.tags.AddTag(tag.get<std::string>());
        }
    }
    if (const Json* layers = fields.Find("layers")) {
        if (!layers->is_object()) {
            return fields.Wrong("layers", "an object such as {\"6\": \"Collectable\"}", *layers);
        }
        for (const auto& [number, name] : layers->items()) {
            const std::size_t digits = number.find_first_not_of("0123456789");
            const int layer = number.empty() || number.size() > 2 || digits != std::string::npos
                                  ? -1
                                  : std::stoi(number);
            if (layer < 0 || layer > 31) {
                return fields.Fail(file + ": layers: expected layer numbers from 0 to 31, got \"" +
                                   number + "\"");
            }
            if (!name.is_string() || name.get<std::string>().empty()) {
                return fields.Wrong("layers." + number, "a name", name);
            }
            project.tags.SetLayerName(layer, name.get<std::string>());
        }
    }
    if (const Json* scenes = fields.Find("scenes")) {
        if (!scenes->is_array()) {
            return fields.Wrong("scenes", "a list of scene paths", *scenes);
        }
        for (const auto& scene : *scenes) {
            if (!scene.is_string() || !IsAssetPath(scene.get<std::string>())) {
                return fields.Wrong("scenes", "a list of scene paths such as \"Scenes/Level\"",
                                    scene);
            }
            project.scenes.push_back(scene.get<std::string>());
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
