#pragma once

#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>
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
    // How deep templates may place one another, and objects nest in one build (their templates'
    // objects counted): deeper content is a mistake that would only run the stack out.
    static constexpr int MaxTemplateDepth = 1000;
    static constexpr int MaxObjectDepth = 1000;

    ContentBuilder(World& world, AssetDatabase& database) : world_(world), database_(database) {}

    Result<std::vector<GameObject*>> BuildScene(const std::string& scenePath);
    Result<GameObject*> BuildTemplate(const std::string& templatePath);

    // The templates and included files this build read and checked just as a build of their own
    // would (a template placed without overrides): once it succeeded, checking the content
    // need not build them again, so a chain of templates is checked in time linear in it.
    const std::unordered_set<std::string>& builtWhole() const { return builtWhole_; }

  private:
    using Json = nlohmann::ordered_json;

    // The file an object comes from: its local ids, and the instance or include through which it
    // was reached (none for the file built), for messages.
    struct Scope {
        std::string file;
        const Scope* outer = nullptr;
        std::string outerLabel;
        bool included = false;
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
    // The parts of BuildObject and BuildInstance that do not recurse, kept out of line: the
    // strings they make would otherwise sit in every frame of a deep build and run a sanitized
    // build's stack out well before the depth limits.
    [[gnu::noinline]] GameObject* MakeObject(const Json& data, GameObject* parent, Scope& scope,
                                             const std::string& parentPath,
                                             const std::string& label, std::string& path);
    [[gnu::noinline]] const Json* PrepareInstance(const Json& data, const Scope& scope,
                                                  const std::string& parentPath,
                                                  const std::string& listLabel,
                                                  std::string& templatePath, std::string& label);
    [[gnu::noinline]] bool FinishInstance(const Json& data, GameObject& root, Scope& scope,
                                          const std::string& parentPath,
                                          const std::string& templatePath, GameObject*& out);
    const Json* TemplateObject(const std::string& templatePath, const Scope& scope,
                               const std::string& label);
    bool ReadName(const Json& data, const Scope& scope, const std::string& parentPath,
                  const std::string& fallback, std::string& name);
    bool ReadCommon(const Json& data, GameObject& object, Scope& scope, const std::string& path);
    bool AddComponents(const Json& data, GameObject& object, Scope& scope, const std::string& path);
    bool Override(const Json& data, GameObject& root, Scope& scope, const std::string& path);
    bool ReadFields();
    GameObject* Stage(const std::string& name, GameObject* parent);
    // " (in the instance at <file>: object "<path>", ...)" for a scope reached through others, with
    // the middle of a long chain left out; "" for the file built.
    static std::string Placement(const Scope& scope);
    Scope& Enter(const std::string& path, const Scope* outer, const std::string& label,
                 bool included);
    void Leave();
    // "a -> b -> a" when building `path` now would enter it a second time, else "".
    std::string CycleTo(const std::string& path) const;
    // The files being built from `from` on, as one short line: "a -> b -> ... -> y -> z".
    std::string ChainText(std::size_t from) const;
    bool Fail(const Scope& scope, const std::string& path, const std::string& what);
    void DiscardAll();

    World& world_;
    AssetDatabase& database_;
    std::deque<Scope> scopes_;
    std::vector<PendingRead> reads_;
    // The templates and included files being built, outermost first, to catch one that
    // includes itself; the count of each on it, so that the check costs no search.
    std::vector<std::string> chain_;
    std::unordered_map<std::string, int> onChain_;
    std::unordered_set<std::string> builtWhole_;
    int templateDepth_ = 0;
    int objectDepth_ = 0;
    std::vector<GameObject*> roots_;
    std::string error_;
};

}  // namespace engine
