#pragma once

#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/reflect/load_context.h"

namespace engine {

class AssetDatabase;
class Component;
class World;
class GameObject;

// One build of a scene or a template, used once. Objects are made staged first and every field
// is read after the whole tree exists (references may point forwards; template values come
// before the overrides of their instance). On any failure everything made so far is discarded
// and the one message says where: file, object path, component, field and what was expected.
class ContentBuilder {
  public:
    ContentBuilder(World& world, AssetDatabase& database) : world_(world), database_(database) {}

    Result<std::vector<GameObject*>> BuildScene(const std::string& scenePath);
    Result<GameObject*> BuildTemplate(const std::string& templatePath);

  private:
    using Json = nlohmann::ordered_json;

    // The file an object comes from: its local ids, and the chain of template instances through
    // which it was reached, for messages.
    struct Scope {
        std::string file;
        std::string placement;
        LoadContext::Ids ids;
        std::unordered_map<std::string, std::string> idPaths;
    };
    struct PendingRead {
        Component* component;
        const Json* values;
        const Scope* scope;
        std::string objectPath;
    };

    // The objects of a scene-shaped file as roots; an entry {"include": "<path>"} adds the
    // objects of another such file in its place, so that level scenes share one rig.
    bool BuildSceneObjects(const std::string& scenePath, Scope& scope);
    bool IncludeScene(const Json& data, const Scope& scope, const std::string& label);
    bool BuildObject(const Json& data, GameObject* parent, Scope& scope,
                     const std::string& parentPath, const std::string& label, GameObject*& out);
    bool BuildInstance(const Json& data, GameObject* parent, Scope& scope,
                       const std::string& parentPath, const std::string& listLabel,
                       GameObject*& out);
    const Json* TemplateObject(const std::string& templatePath, const Scope& scope,
                               const std::string& label);
    bool ReadName(const Json& data, const Scope& scope, const std::string& parentPath,
                  const std::string& fallback, std::string& name);
    bool ReadCommon(const Json& data, GameObject& object, Scope& scope, const std::string& path);
    bool AddComponents(const Json& data, GameObject& object, Scope& scope, const std::string& path);
    bool Override(const Json& data, GameObject& root, Scope& scope, const std::string& path);
    bool ReadFields();
    GameObject* Stage(const std::string& name, GameObject* parent);
    // "a -> b -> a" when building `path` now would enter it a second time, else "".
    std::string CycleTo(const std::string& path) const;
    bool Fail(const Scope& scope, const std::string& path, const std::string& what);
    void DiscardAll();

    World& world_;
    AssetDatabase& database_;
    std::deque<Scope> scopes_;
    std::vector<PendingRead> reads_;
    // The templates and included files being built, outermost first, to catch one that
    // includes itself.
    std::vector<std::string> chain_;
    std::vector<GameObject*> roots_;
    std::string error_;
};

}  // namespace engine
