#include "engine/assets/content_builder.h"

#include <algorithm>
#include <filesystem>
#include <limits>

#include "engine/assets/asset_database.h"
#include "engine/assets/project.h"
#include "engine/core/world.h"
#include "engine/math/rotation.h"
#include "engine/reflect/asset_path.h"
#include "engine/reflect/component_registry.h"
#include "engine/reflect/field_codec.h"
#include "engine/reflect/json_excerpt.h"

namespace engine {
namespace {

const std::vector<std::string> CommonKeys = {"id",     "name",     "tag",      "layer",
                                             "active", "position", "rotation", "scale"};
const std::vector<std::string> ObjectKeys = {"components", "children"};
const std::vector<std::string> InstanceKeys = {"template", "override"};
// The path and label a template's root object is built under, shared so that no frame of a deep
// build holds a copy.
const std::string NoParentPath;
const std::string TemplateRootLabel = "object";

// "Runner" and "Hand" give "Runner/Hand"; an empty parent gives "Hand" with no leading slash.
std::string Join(const std::string& parentPath, const std::string& name) {
    return parentPath.empty() ? name : parentPath + "/" + name;
}

// The first `most` names, then how many more: a project may declare thousands of tags, and a
// message stays one short line.
std::string Listed(const std::vector<std::string>& names,
                   std::size_t most = std::numeric_limits<std::size_t>::max()) {
    std::string text;
    for (std::size_t i = 0; i < names.size() && i < most; ++i) {
        text += (text.empty() ? "" : ", ") + names[i];
    }
    if (names.size() > most) {
        text += " and " + std::to_string(names.size() - most) + " more";
    }
    return text;
}

// "" when every key is one of the allowed ones, else the first one that is not.
std::string UnknownKey(const nlohmann::ordered_json& data, const std::vector<std::string>& own) {
    // ordered_json keeps the order of the file, so the key reported is the first bad one as
    // written.
    for (const auto& [key, value] : data.items()) {
        const auto known = [&key = key](const std::vector<std::string>& keys) {
            return std::find(keys.begin(), keys.end(), key) != keys.end();
        };
        if (!known(CommonKeys) && !known(own)) {
            return key;
        }
    }
    return {};
}

// An object's path as messages show it: a deep one keeps its first name and its last three, so
// that the line stays short and still says where to look.
std::string Shortened(const std::string& path) {
    constexpr std::size_t Kept = 3;
    std::vector<std::size_t> slashes;
    for (std::size_t at = path.find('/'); at != std::string::npos; at = path.find('/', at + 1)) {
        slashes.push_back(at);
    }
    if (slashes.size() <= Kept + 1) {
        return path;
    }
    return path.substr(0, slashes.front()) + "/..." + path.substr(slashes[slashes.size() - Kept]);
}

std::string LayerNames(const TagManager& tags) {
    std::vector<std::string> names;
    for (int i = 0; i < 32; ++i) {
        if (!tags.LayerToName(i).empty()) {
            names.push_back(tags.LayerToName(i));
        }
    }
    return Listed(names);
}

}  // namespace

std::string ContentBuilder::Placement(const Scope& scope) {
    std::vector<std::string> steps;
    for (const Scope* s = &scope; s->outer != nullptr; s = s->outer) {
        steps.push_back(std::string(s->included ? "included at " : "in the instance at ") +
                        s->outer->file + ": object \"" + Shortened(s->outerLabel) + "\"");
    }
    if (steps.empty()) {
        return {};
    }
    // The nearest step and the outermost say where to look; the ones between only repeat.
    constexpr std::size_t Shown = 2;
    std::string text;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps.size() > Shown && i == Shown - 1) {
            text += ", ... " + std::to_string(steps.size() - Shown) + " more";
            i = steps.size() - 1;
        }
        text += (text.empty() ? "" : ", ") + steps[i];
    }
    return " (" + text + ")";
}

ContentBuilder::Scope& ContentBuilder::Enter(const std::string& path, const Scope* outer,
                                             const std::string& label, bool included) {
    Scope& scope = scopes_.emplace_back();
    scope.file = database_.FileOf(path);
    scope.outer = outer;
    scope.outerLabel = label;
    scope.included = included;
    chain_.push_back(path);
    ++onChain_[path];
    return scope;
}

void ContentBuilder::Leave() {
    if (--onChain_[chain_.back()] == 0) {
        onChain_.erase(chain_.back());
    }
    chain_.pop_back();
}

std::string ContentBuilder::CycleTo(const std::string& path) const {
    if (!onChain_.contains(path)) {
        return {};
    }
    const auto first = std::find(chain_.begin(), chain_.end(), path);
    return ChainText(static_cast<std::size_t>(first - chain_.begin())) + " -> " + path;
}

std::string ContentBuilder::ChainText(std::size_t from) const {
    constexpr std::size_t Ends = 2;
    std::string text;
    for (std::size_t i = from; i < chain_.size(); ++i) {
        if (chain_.size() - from > 2 * Ends && i == from + Ends) {
            text += " -> ...";
            i = chain_.size() - Ends;
        }
        text += (text.empty() ? "" : " -> ") + chain_[i];
    }
    return text;
}

bool ContentBuilder::Fail(const Scope& scope, const std::string& path, const std::string& what) {
    error_ = scope.file + ": object \"" + Shortened(path) + "\": " + what + Placement(scope);
    return false;
}

// Only roots are listed; children hang below them and are not discarded one by one. Clearing the
// list keeps a second call from discarding the same objects again.
void ContentBuilder::DiscardAll() {
    for (GameObject* root : roots_) {
        world_.DiscardStaged(root);
    }
    roots_.clear();
}

// An object without a parent goes into roots_ at once, before anything about it is read, so that
// DiscardAll finds it whatever fails next. Passing false to SetParent fits content placement,
// which is local to the parent.
GameObject* ContentBuilder::Stage(const std::string& name, GameObject* parent) {
    GameObject* object = world_.CreateStaged(name);
    if (parent != nullptr) {
        object->transform()->SetParent(parent->transform(), false);
    } else {
        roots_.push_back(object);
    }
    return object;
}

Result<std::vector<GameObject*>> ContentBuilder::BuildScene(const std::string& scenePath) {
    bool ok = false;
    if (!IsAssetPath(scenePath)) {
        error_ = "expected a scene path such as \"Scenes/Level\", got " + Shown(Json(scenePath));
    } else {
        ok = BuildSceneObjects(scenePath, Enter(scenePath, nullptr, "", false)) && ReadFields();
    }
    if (!ok) {
        DiscardAll();
        return engine::Fail(error_);
    }
    return roots_;
}

bool ContentBuilder::BuildSceneObjects(const std::string& scenePath, Scope& scope) {
    Result<const Json*> found = database_.Document(scenePath);
    if (!found) {
        error_ = found.error() + Placement(scope);
        return false;
    }
    const Json* document = *found;
    if (!document->is_object() || document->size() != 1 || !document->contains("objects") ||
        !(*document)["objects"].is_array()) {
        error_ = scope.file + ": expected a scene: {\"objects\": [...]}" + Placement(scope);
        return false;
    }
    const Json& objects = (*document)["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const std::string label = "objects[" + std::to_string(i) + "]";
        if (objects[i].is_object() && objects[i].contains("include")) {
            if (!IncludeScene(objects[i], scope, label)) {
                return false;
            }
            continue;
        }
        GameObject* object = nullptr;
        if (!BuildObject(objects[i], nullptr, scope, "", label, object)) {
            return false;
        }
    }
    return true;
}

bool ContentBuilder::IncludeScene(const Json& data, const Scope& scope, const std::string& label) {
    const Json& value = data["include"];
    if (data.size() != 1) {
        return Fail(
            scope, label,
            "an include has no other keys: {\"include\": \"Levels/Rig\"}, got " + Shown(data));
    }
    const std::string path = value.is_string() ? value.get<std::string>() : std::string();
    if (!IsAssetPath(path)) {
        return Fail(scope, label,
                    "include: expected the path of a file of objects such as \"Levels/Rig\", "
                    "got " +
                        Shown(value));
    }
    if (const std::string cycle = CycleTo(path); !cycle.empty()) {
        return Fail(scope, label, "include \"" + path + "\" includes itself: " + cycle);
    }
    // The included objects are the scene's own roots, but their ids are their file's alone.
    const bool built = BuildSceneObjects(path, Enter(path, &scope, label, true));
    Leave();
    if (built) {
        builtWhole_.insert(path);
    }
    return built;
}

Result<GameObject*> ContentBuilder::BuildTemplate(const std::string& templatePath) {
    Scope& scope = Enter(templatePath, nullptr, "", false);
    GameObject* root = nullptr;
    bool ok = false;
    if (!IsAssetPath(templatePath)) {
        error_ =
            "expected a template path such as \"Prefabs/Coin\", got " + Shown(Json(templatePath));
    } else if (const Json* object = TemplateObject(templatePath, scope, ""); object != nullptr) {
        ok = BuildObject(*object, nullptr, scope, "", "object", root) && ReadFields();
    }
    if (!ok) {
        DiscardAll();
        return engine::Fail(error_);
    }
    return root;
}

// The root object of a template file; `label` names the instance that asks for it, if any.
const ContentBuilder::Json* ContentBuilder::TemplateObject(const std::string& templatePath,
                                                           const Scope& scope,
                                                           const std::string& label) {
    const std::string file = database_.FileOf(templatePath);
    const std::string placement =
        label.empty() ? "" : " (in the instance at " + scope.file + ": object \"" + label + "\")";
    // The file is read once; the filesystem is asked about it again only when that failed.
    Result<const Json*> found = database_.Document(templatePath);
    if (!found) {
        std::error_code ec;
        if (label.empty()) {
            error_ = found.error();
        } else if (!std::filesystem::is_regular_file(file, ec)) {
            Fail(scope, label,
                 "template: there is no template \"" + templatePath + "\" (no file " + file + ")");
        } else if (const Result<std::string> resolved = database_.Resolve(templatePath, ".json");
                   !resolved) {
            // A file that is there but not to be read (a link out of the folder) is the
            // instance's fault.
            Fail(scope, label, "template: " + resolved.error());
        } else {
            error_ = found.error() + placement;
        }
        return nullptr;
    }
    const Json* document = *found;
    if (!document->is_object() || document->size() != 1 || !document->contains("object")) {
        error_ = file + ": expected a template: {\"object\": {...}}" + placement;
        return nullptr;
    }
    return &(*document)["object"];
}

bool ContentBuilder::BuildObject(const Json& data, GameObject* parent, Scope& scope,
                                 const std::string& parentPath, const std::string& label,
                                 GameObject*& out) {
    if (data.is_object() && data.contains("template")) {
        return BuildInstance(data, parent, scope, parentPath, label, out);
    }
    std::string path;
    GameObject* object = MakeObject(data, parent, scope, parentPath, label, path);
    if (object == nullptr) {
        return false;
    }
    out = object;
    if (!data.contains("children")) {
        return true;
    }
    const Json& children = data["children"];
    ++objectDepth_;
    for (std::size_t i = 0; i < children.size(); ++i) {
        GameObject* child = nullptr;
        if (!BuildObject(children[i], object, scope, path, "children[" + std::to_string(i) + "]",
                         child)) {
            return false;
        }
    }
    --objectDepth_;
    return true;
}

GameObject* ContentBuilder::MakeObject(const Json& data, GameObject* parent, Scope& scope,
                                       const std::string& parentPath, const std::string& label,
                                       std::string& path) {
    if (!data.is_object()) {
        Fail(scope, Join(parentPath, label), "expected an object, got " + Shown(data));
        return nullptr;
    }
    const std::string fallback = data.contains("id") && data["id"].is_string()
                                     ? data["id"].get<std::string>()
                                     : std::string("GameObject");
    std::string name;
    if (!ReadName(data, scope, parentPath, fallback, name)) {
        return nullptr;
    }
    path = Join(parentPath, name);
    if (const std::string key = UnknownKey(data, ObjectKeys); !key.empty()) {
        Fail(scope, path,
             "unknown key \"" + key + "\"; an object may have " + Listed(CommonKeys) + ", " +
                 Listed(ObjectKeys));
        return nullptr;
    }
    GameObject* object = Stage(name, parent);
    if (!ReadCommon(data, *object, scope, path) || !AddComponents(data, *object, scope, path)) {
        return nullptr;
    }
    if (data.contains("children")) {
        const Json& children = data["children"];
        if (!children.is_array()) {
            Fail(scope, path, "children: expected a list of objects, got " + Shown(children));
            return nullptr;
        }
        if (!children.empty() && objectDepth_ + 1 == MaxObjectDepth) {
            Fail(scope, path,
                 "children: objects nest " + std::to_string(MaxObjectDepth + 1) +
                     " deep, at most " + std::to_string(MaxObjectDepth) +
                     ", counting those of the templates placed in one another: " + ChainText(0));
            return nullptr;
        }
    }
    return object;
}

bool ContentBuilder::BuildInstance(const Json& data, GameObject* parent, Scope& scope,
                                   const std::string& parentPath, const std::string& listLabel,
                                   GameObject*& out) {
    std::string templatePath;
    std::string label;
    const Json* object = PrepareInstance(data, scope, parentPath, listLabel, templatePath, label);
    if (object == nullptr) {
        return false;
    }
    ++templateDepth_;
    GameObject* root = nullptr;
    const bool built = BuildObject(*object, parent, Enter(templatePath, &scope, label, false),
                                   NoParentPath, TemplateRootLabel, root);
    Leave();
    --templateDepth_;
    return built && FinishInstance(data, *root, scope, parentPath, templatePath, out);
}

const ContentBuilder::Json* ContentBuilder::PrepareInstance(const Json& data, const Scope& scope,
                                                            const std::string& parentPath,
                                                            const std::string& listLabel,
                                                            std::string& templatePath,
                                                            std::string& label) {
    const Json& templateValue = data["template"];
    templatePath = templateValue.is_string() ? templateValue.get<std::string>() : std::string();
    // Without a usable template name, messages name the instance by its place in the list.
    std::string fallback = templatePath.substr(templatePath.rfind('/') + 1);
    if (fallback.empty()) {
        fallback = listLabel;
    }
    if (!ReadName(data, scope, parentPath, fallback, label)) {
        return nullptr;
    }
    label = Join(parentPath, label);
    if (!IsAssetPath(templatePath)) {
        Fail(scope, label,
             "template: expected a template path such as \"Gates/SellGate\", got " +
                 Shown(templateValue));
        return nullptr;
    }
    if (const std::string key = UnknownKey(data, InstanceKeys); !key.empty()) {
        Fail(scope, label,
             "unknown key \"" + key + "\"; a template instance may have " + Listed(InstanceKeys) +
                 ", " + Listed(CommonKeys));
        return nullptr;
    }
    if (const std::string cycle = CycleTo(templatePath); !cycle.empty()) {
        Fail(scope, label, "template \"" + templatePath + "\" includes itself: " + cycle);
        return nullptr;
    }
    if (templateDepth_ == MaxTemplateDepth) {
        Fail(scope, label,
             "template \"" + templatePath + "\": templates placed in one another " +
                 std::to_string(templateDepth_ + 1) + " deep, at most " +
                 std::to_string(MaxTemplateDepth) + ": " + ChainText(0) + " -> " + templatePath);
        return nullptr;
    }
    return TemplateObject(templatePath, scope, label);
}

bool ContentBuilder::FinishInstance(const Json& data, GameObject& root, Scope& scope,
                                    const std::string& parentPath, const std::string& templatePath,
                                    GameObject*& out) {
    if (!data.contains("override")) {
        builtWhole_.insert(templatePath);
    }
    out = &root;
    if (data.contains("name")) {
        root.name = data["name"].get<std::string>();
    }
    const std::string path = Join(parentPath, root.name);
    return ReadCommon(data, root, scope, path) && Override(data, root, scope, path);
}

bool ContentBuilder::ReadName(const Json& data, const Scope& scope, const std::string& parentPath,
                              const std::string& fallback, std::string& name) {
    if (!data.contains("name")) {
        name = fallback;
        return true;
    }
    const Json& value = data["name"];
    if (!value.is_string() || value.get<std::string>().empty()) {
        // No valid name exists yet, so the fallback identifies the object in the message.
        return Fail(scope, Join(parentPath, fallback),
                    "name: expected a string, got " + Shown(value));
    }
    name = value.get<std::string>();
    return true;
}

bool ContentBuilder::ReadCommon(const Json& data, GameObject& object, Scope& scope,
                                const std::string& path) {
    const TagManager& project = database_.project().tags;
    LoadContext plain(nullptr, nullptr);
    for (const auto& [key, value] : data.items()) {
        if (key == "id") {
            if (!value.is_string() || value.get<std::string>().empty()) {
                return Fail(scope, path, "id: expected a string, got " + Shown(value));
            }
            const std::string id = value.get<std::string>();
            if (const auto it = scope.idPaths.find(id); it != scope.idPaths.end()) {
                return Fail(scope, path,
                            "the id \"" + id + "\" is already used by \"" + it->second + "\"");
            }
            scope.ids[id] = &object;
            scope.idPaths[id] = path;
        } else if (key == "tag") {
            if (!value.is_string() || !project.HasTag(value.get<std::string>())) {
                return Fail(scope, path,
                            "tag: expected one of the project's tags (" +
                                Listed(project.Tags(), 8) + "), got " + Shown(value));
            }
            object.tag = value.get<std::string>();
        } else if (key == "layer") {
            const int layer =
                value.is_string() ? project.NameToLayer(value.get<std::string>()) : -1;
            if (layer < 0) {
                return Fail(scope, path,
                            "layer: expected the name of a layer (" + LayerNames(project) +
                                "), got " + Shown(value));
            }
            object.layer = layer;
        } else if (key == "active") {
            if (!value.is_boolean()) {
                return Fail(scope, path, "active: expected true or false, got " + Shown(value));
            }
            object.SetActive(value.get<bool>());
        } else if (key == "position" || key == "rotation" || key == "scale") {
            Vector3 v(0.0f);
            if (const Status read = FieldCodec<Vector3>::Read(v, nlohmann::json(value), plain);
                !read) {
                return Fail(scope, path,
                            key + ": expected " + read.error() + ", got " + Shown(value));
            }
            Transform* t = object.transform();
            if (key == "position") {
                t->SetLocalPosition(v);
            } else if (key == "rotation") {
                t->SetLocalEulerAngles(v);
            } else {
                t->SetLocalScale(v);
            }
        }
    }
    return true;
}

// Adds the components with their default values and queues what the file says about them. The
// values wait for ReadFields, since they may refer to objects that are not built yet.
bool ContentBuilder::AddComponents(const Json& data, GameObject& object, Scope& scope,
                                   const std::string& path) {
    if (!data.contains("components")) {
        return true;
    }
    const Json& components = data["components"];
    if (!components.is_object()) {
        return Fail(scope, path,
                    "components: expected an object such as {\"BoxCollider\": {}}, got " +
                        Shown(components));
    }
    for (const auto& [typeName, values] : components.items()) {
        const ComponentType* type = ComponentRegistry::Find(typeName);
        if (type == nullptr) {
            return Fail(scope, path, "unknown component \"" + typeName + "\"");
        }
        if (type == &TypeOf<Transform>()) {
            return Fail(scope, path,
                        "Transform: the transform is set by the object's position, "
                        "rotation and scale");
        }
        if (!type->create) {
            return Fail(scope, path, typeName + ": this type cannot be added from content");
        }
        if (!values.is_object()) {
            return Fail(scope, path,
                        typeName + ": expected an object of field values, got " + Shown(values));
        }
        Component* component = object.AddComponent(*type, type->create());
        // The entry stores the address of the values inside the document, not a copy, along with
        // the scope and path needed to resolve ids and word errors later.
        reads_.push_back({component, &values, &scope, path});
    }
    // A second pass, so that a component may be listed before the one it needs. Find cannot return
    // null here, as the first pass rejected unknown types.
    for (const auto& [typeName, values] : components.items()) {
        for (const std::string& required : ComponentRegistry::Find(typeName)->requiredComponents) {
            if (!components.contains(required)) {
                return Fail(scope, path, typeName + " needs a " + required + " on its object");
            }
        }
    }
    return true;
}

// Queues values for components the template's root already has; it adds none. Components are
// matched by type name, and the first match is used.
bool ContentBuilder::Override(const Json& data, GameObject& root, Scope& scope,
                              const std::string& path) {
    if (!data.contains("override")) {
        return true;
    }
    const Json& overrides = data["override"];
    if (!overrides.is_object()) {
        return Fail(
            scope, path,
            "override: expected an object such as {\"SellGate\": {...}}, got " + Shown(overrides));
    }
    for (const auto& [typeName, values] : overrides.items()) {
        Component* target = nullptr;
        for (const auto& component : root.Components()) {
            if (component->Type().name == typeName) {
                target = component.get();
                break;
            }
        }
        if (target == nullptr) {
            return Fail(scope, path, "override: the template's root object has no " + typeName);
        }
        if (!values.is_object()) {
            return Fail(scope, path,
                        "override." + typeName + ": expected an object of field values, got " +
                            Shown(values));
        }
        // Queued behind the template's own values, so the override is read last and wins: a speed
        // of 5 in the template and 8 here are both read, and 8 stays. With nested instances the
        // outermost override comes last. The scope is the instance's, so ids in these values are
        // looked up in its file.
        reads_.push_back({target, &values, &scope, path});
    }
    return true;
}

// Goes through reads_ in the order it was filled, which is what gives overrides their effect. The
// first bad field ends the build, with a message that names type, field and object.
bool ContentBuilder::ReadFields() {
    LoadContext context(&database_, nullptr);
    for (const PendingRead& read : reads_) {
        // Entries from different files alternate in the queue, so the ids are switched for each
        // one.
        context.SetIds(&read.scope->ids);
        const ComponentType& type = read.component->Type();
        for (const auto& [fieldName, value] : read.values->items()) {
            // Field readers take a plain nlohmann::json, hence the conversion. Messages show the
            // original value, with its keys in the order of the file.
            const nlohmann::json plain = value;
            const std::string where = type.name + "." + fieldName + ": ";
            // "enabled" belongs to the component itself and works for types that do not register
            // it. A type with a field of that name has its own reader called instead.
            if (fieldName == "enabled" && type.FindField(fieldName) == nullptr) {
                if (!plain.is_boolean()) {
                    return Fail(*read.scope, read.objectPath,
                                where + "expected true or false, got " + Shown(value));
                }
                read.component->SetEnabled(plain.get<bool>());
                continue;
            }
            const FieldInfo* field = type.FindField(fieldName);
            if (field == nullptr || !field->read) {
                std::vector<std::string> names;
                for (const FieldInfo& f : type.fields) {
                    // A registered field without a reader is refused like an unknown one, so it is
                    // left out of the names offered.
                    if (f.read) {
                        names.push_back(f.name);
                    }
                }
                names.push_back("enabled");
                return Fail(*read.scope, read.objectPath,
                            where + "unknown field; " + type.name + " has " + Listed(names));
            }
            if (const Status status = field->read(*read.component, plain, context); !status) {
                return Fail(*read.scope, read.objectPath,
                            where + "expected " + status.error() + ", got " + Shown(value));
            }
        }
    }
    // A template's component and the override of it are read apart; the check sees both.
    for (const PendingRead& read : reads_) {
        const ComponentType& type = read.component->Type();
        if (!type.check) {
            continue;
        }
        // A component with an override is in the queue twice and is checked twice, each time with
        // the ids of the file that the entry came from. A failure is reported under the first of
        // the two, the template's.
        context.SetIds(&read.scope->ids);
        if (const Status status = type.check(*read.component, context); !status) {
            return Fail(*read.scope, read.objectPath, type.name + ": " + status.error());
        }
    }
    return true;
}

}  // namespace engine
