#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/result.h"
#include "engine/math/types.h"
#include "engine/reflect/content_root.h"

namespace engine {

class GameObject;
class Transform;

// The files of the content as the modules read them: each a JSON document named by its asset
// path ("Gates/SellGate" is <root>/Gates/SellGate.json), parsed once and kept. Modules below the
// content loader (materials, clips, animations) read their own files through this; building
// objects from templates is the loader's, behind Instantiate.
//
// A field being read finds the folder it comes from in its LoadContext, and every template it
// builds is built from that folder; what game code loads at run time (Assets::Instantiate, the
// render assets) comes from the folder the running game's world provides
// (World::Service<ContentFolder>). Nothing keeps a current folder of its own.
class ContentFolder {
  public:
    virtual ~ContentFolder();
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    const std::string& root() const { return root_.path(); }
    // The root with its real location, through which every file of the content is found.
    const ContentRoot& location() const { return root_; }
    // The file behind an asset path, as messages name it.
    std::string FileOf(const std::string& assetPath) const;

    // The readable file of an asset path inside the folder ("Fonts/Title" with ".ttf"), or why
    // there is none.
    Result<std::string> Resolve(const std::string& assetPath, const std::string& extension) const;
    // The parsed file, kept for later reads; a message naming the file (with line and column
    // for malformed JSON) on failure.
    Result<const nlohmann::ordered_json*> Document(const std::string& assetPath);
    // Whether the path names a template file, and why not.
    Status CheckTemplate(const std::string& templatePath);
    // Whether the template's root object carries a component of the registered type name,
    // itself or through the template it places.
    Status CheckTemplateRoot(const std::string& templatePath, const std::string& typeName);

    // Builds the template into the current world under `parent` (a root of the active scene
    // when null), at a world placement when one is given, else at the template's own local
    // one. nullptr and one logged error when it cannot be built.
    virtual GameObject* Instantiate(const std::string& templatePath, const Vector3* position,
                                    const Quaternion* rotation, Transform* parent) = 0;

  protected:
    explicit ContentFolder(std::string root);

  private:
    ContentRoot root_;
    std::unordered_map<std::string, std::unique_ptr<nlohmann::ordered_json>> documents_;
};

}  // namespace engine
