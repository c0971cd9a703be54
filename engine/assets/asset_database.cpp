#include "engine/assets/asset_database.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/assets/content_builder.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// The folders whose files are not scenes or templates; each file there is checked by the field
// that names it (a material, a clip, an animation, a texture or a mesh).
bool OfAnotherKind(const std::string& path) {
    // The trailing slash limits a match to the whole top folder: "Audio/Hit" matches,
    // "AudioGates/Left" does not.
    static const char* const folders[] = {"Animations/", "Audio/", "Materials/", "Meshes/",
                                          "Textures/"};
    return std::any_of(std::begin(folders), std::end(folders),
                       [&](const char* folder) { return path.starts_with(folder); });
}

}  // namespace

// A cast of the one content folder, which may be another kind; asked while loading, never once
// a frame.
AssetDatabase* AssetDatabase::Current() {
    // Null both when no folder is current and when the current one is of another class.
    return dynamic_cast<AssetDatabase*>(ContentFolder::Current());
}

Result<std::unique_ptr<AssetDatabase>> AssetDatabase::Open(const std::string& root) {
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) {
        return Fail(root + ": there is no such content folder");
    }
    std::string trimmed = root;
    // Turns "content//" into "content"; the size test keeps a root of "/" from becoming empty.
    while (trimmed.size() > 1 && trimmed.back() == '/') {
        trimmed.pop_back();
    }
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<AssetDatabase> database(new AssetDatabase(trimmed));
    Result<const nlohmann::ordered_json*> document = database->Document("project");
    if (!document) {
        return Fail(document.error());
    }
    Result<Project> project = Project::Parse(**document, database->FileOf("project"));
    if (!project) {
        return Fail(project.error());
    }
    database->project_ = std::move(*project);
    return database;
}

void AssetDatabase::ApplyProject(World& world) const {
    for (const std::string& tag : project_.tags.Tags()) {
        world.tags.AddTag(tag);
    }
    for (int layer = 0; layer < 32; ++layer) {
        // Layers the project leaves unnamed are skipped, so the world keeps whatever name it has
        // for them.
        if (!project_.tags.LayerToName(layer).empty()) {
            world.tags.SetLayerName(layer, project_.tags.LayerToName(layer));
        }
    }
}

Result<std::vector<GameObject*>> AssetDatabase::BuildScene(World& world,
                                                           const std::string& scenePath) {
    return ContentBuilder(world, *this).BuildScene(scenePath);
}

Result<GameObject*> AssetDatabase::BuildTemplate(World& world, const std::string& templatePath) {
    return ContentBuilder(world, *this).BuildTemplate(templatePath);
}

GameObject* AssetDatabase::Instantiate(const std::string& templatePath, Transform* parent) {
    return Instantiate(templatePath, nullptr, nullptr, parent);
}

GameObject* AssetDatabase::Instantiate(const std::string& templatePath, const Vector3& position,
                                       const Quaternion& rotation, Transform* parent) {
    return Instantiate(templatePath, &position, &rotation, parent);
}

GameObject* AssetDatabase::Instantiate(const std::string& templatePath, const Vector3* position,
                                       const Quaternion* rotation, Transform* parent) {
    if (!World::HasCurrent()) {
        Log::Error("cannot instantiate \"%s\": no engine is running", templatePath.c_str());
        return nullptr;
    }
    World& world = World::Current();
    Result<GameObject*> root = BuildTemplate(world, templatePath);
    if (!root) {
        Log::Error("cannot instantiate \"%s\": %s", templatePath.c_str(), root.error().c_str());
        return nullptr;
    }
    // Only position is tested, so a caller that passes a position must pass a rotation too. With
    // neither, the template's own placement stands.
    if (position != nullptr) {
        // Adopt reads the staged local placement as the world placement to keep.
        (*root)->transform()->SetLocalPosition(*position);
        (*root)->transform()->SetLocalRotation(*rotation);
    }
    world.Adopt(*root, parent, position != nullptr);
    return *root;
}

Status AssetDatabase::CheckScene(World& world, const std::string& scenePath,
                                 std::set<std::string>& checked) {
    ContentBuilder builder(world, *this);
    Result<std::vector<GameObject*>> roots = builder.BuildScene(scenePath);
    if (!roots) {
        return Fail(roots.error());
    }
    for (GameObject* root : *roots) {
        world.DiscardStaged(root);
    }
    checked.insert(builder.builtWhole().begin(), builder.builtWhole().end());
    return {};
}

Status AssetDatabase::ValidateAll(World& world) {
    if (project_.scenes.empty()) {
        return Fail(FileOf("project") +
                    ": scenes: expected a list of at least one scene path, the first the one the "
                    "game opens");
    }
    std::set<std::string> built;
    for (const std::string& scene : project_.scenes) {
        if (!built.insert(scene).second) {
            continue;
        }
        if (Status checked = CheckScene(world, scene, built); !checked) {
            return checked;
        }
    }
    std::vector<std::string> templates;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root(), ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".json") {
            // Named by where it stands, not where a link leads, so that a link out of the folder
            // is refused with its own name.
            std::filesystem::path relative = it->path().lexically_relative(root());
            templates.push_back(relative.replace_extension().generic_string());
        }
    }
    // Directory order differs between machines; messages should not.
    std::sort(templates.begin(), templates.end());
    for (const std::string& path : templates) {
        if (path == "project" || built.count(path) != 0) {
            continue;
        }
        if (OfAnotherKind(path)) {
            continue;
        }
        Result<const nlohmann::ordered_json*> document = Document(path);
        if (!document) {
            return Fail(document.error());
        }
        if ((*document)->is_object() && (*document)->contains("objects")) {
            if (Status scene = CheckScene(world, path, built); !scene) {
                return scene;
            }
            continue;
        }
        if (const Status shaped = CheckTemplate(path); !shaped) {
            return shaped;
        }
        ContentBuilder builder(world, *this);
        Result<GameObject*> root = builder.BuildTemplate(path);
        if (!root) {
            return Fail(root.error());
        }
        world.DiscardStaged(*root);
        built.insert(builder.builtWhole().begin(), builder.builtWhole().end());
    }
    return {};
}

}  // namespace engine
