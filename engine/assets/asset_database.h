#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/project.h"
#include "engine/core/result.h"
#include "engine/math/types.h"
#include "engine/reflect/content_folder.h"

namespace engine {

class GameObject;
class Transform;
class World;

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
// The content folder a game's world provides is a database, through which game code
// instantiates templates at run time (see Assets).
class AssetDatabase : public ContentFolder {
  public:
    // Reads the project file; a message naming it on failure.
    static Result<std::unique_ptr<AssetDatabase>> Open(const std::string& root);

    const Project& project() const { return project_; }

    // Adds the project's tags and layer names to the world's.
    void ApplyProject(World& world) const;

    // Builds the scene's root objects staged: the caller adopts them or discards them.
    Result<std::vector<GameObject*>> BuildScene(World& world, const std::string& scenePath);
    // Builds the template staged.
    Result<GameObject*> BuildTemplate(World& world, const std::string& templatePath);

    using ContentFolder::Instantiate;
    // Builds the template into the current world under `parent` (a root of the active scene
    // when null), placed by the template's own local position. nullptr and one logged error
    // when the template cannot be built.
    GameObject* Instantiate(const std::string& templatePath, Transform* parent = nullptr);
    // As above, placed at a world position and rotation.
    GameObject* Instantiate(const std::string& templatePath, const Vector3& position,
                            const Quaternion& rotation, Transform* parent = nullptr);
    GameObject* Instantiate(const std::string& templatePath, const Vector3* position,
                            const Quaternion* rotation, Transform* parent) override;

    // Builds every scene and template file under the root, staged, and discards them; the first
    // error, if any. Every file outside the folders of other kinds (Animations, Audio, Materials,
    // Meshes, Textures) must be a scene or a template.
    Status ValidateAll(World& world);

  private:
    // Builds the scene and discards it; adds to `checked` the files that build checked whole.
    Status CheckScene(World& world, const std::string& scenePath, std::set<std::string>& checked);

    explicit AssetDatabase(std::string root) : ContentFolder(std::move(root)) {}

    Project project_;
};

}  // namespace engine
