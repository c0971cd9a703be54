#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/project.h"
#include "engine/math/types.h"

namespace engine {

class Engine;
class GameObject;
class Transform;

// The content of one game run: a folder holding project.json, scenes and templates, each a JSON
// file named by its asset path ("Gates/SellGate" is <root>/Gates/SellGate.json).
//
// A scene:    { "objects": [ <object or instance>, ... ] }
// A template: { "object": <object or instance> }
// An object:  { "id": "hand", "name": "Hand", "tag": "Player", "layer": "Collectable",
//               "active": true, "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//               "components": { "BoxCollider": { "size": [2, 2, 1], "isTrigger": true } },
//               "children": [ ... ] }
//   Every key is optional. The name defaults to the id, else "GameObject"; the tag to
//   "Untagged"; the layer to "Default". Placement is local to the parent, rotation in Euler
//   degrees. Ids are local to their file; reference fields name them.
// An instance: { "template": "Gates/SellGate", "id": ..., "name": ..., "tag": ..., "layer": ...,
//               "active": ..., "position": ..., "rotation": ..., "scale": ...,
//               "override": { "SellGate": { "direction": "Right" } } }
//   Built from the template, then given these values; override keys name components of the
//   template's root object, and ids in override values are those of the instance's file.
//
// Every component accepts "enabled" besides its registered fields. A failed build leaves no
// object behind and gives one message:
//   <root>/Scenes/Level.json: object "Runner/Hand": SwerveMove.maxRage: expected a number, got
//   "seven"
// with " (in the instance at <file>: object "<path>", ...)" added when the fault lies inside a
// template.
//
// The most recently opened database that is still open is the current one, through which game
// code instantiates templates at run time (see Assets).
class AssetDatabase {
  public:
    // Reads the project file; nullptr and a message on failure. Registers the engine's own
    // component types, so that any content can use them.
    static std::unique_ptr<AssetDatabase> Open(const std::string& root, std::string& error);
    ~AssetDatabase();
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    static AssetDatabase* Current();

    const std::string& root() const { return root_; }
    const Project& project() const { return project_; }
    // The file behind an asset path, as messages name it.
    std::string FileOf(const std::string& assetPath) const;

    // Adds the project's tags and layer names to the engine's.
    void ApplyProject(Engine& engine) const;

    // Builds the scene's root objects staged: the caller adopts them or discards them.
    bool BuildScene(Engine& engine, const std::string& scenePath, std::vector<GameObject*>& roots,
                    std::string& error);
    // Builds the template staged; nullptr and a message on failure.
    GameObject* BuildTemplate(Engine& engine, const std::string& templatePath, std::string& error);

    // Builds the template into the current engine under `parent` (a root of the active scene
    // when null), placed by the template's own local position. nullptr and one logged error when
    // the template cannot be built.
    GameObject* Instantiate(const std::string& templatePath, Transform* parent = nullptr);
    // As above, placed at a world position and rotation.
    GameObject* Instantiate(const std::string& templatePath, const Vector3& position,
                            const Quaternion& rotation, Transform* parent = nullptr);

    // Builds every scene of the build order and every template file under the root, staged, and
    // discards them; the first error, or "" when all content loads.
    std::string ValidateAll(Engine& engine);

    // The parsed file, kept for later builds; nullptr and a message naming the file (with line
    // and column for malformed JSON) on failure.
    const nlohmann::ordered_json* Document(const std::string& assetPath, std::string& error);
    // "" when the path names a template file, else why not.
    std::string CheckTemplate(const std::string& templatePath);

  private:
    explicit AssetDatabase(std::string root);

    GameObject* InstantiateAt(const std::string& templatePath, const Vector3* position,
                              const Quaternion* rotation, Transform* parent);

    std::string root_;
    Project project_;
    std::unordered_map<std::string, std::unique_ptr<nlohmann::ordered_json>> documents_;
};

}  // namespace engine
