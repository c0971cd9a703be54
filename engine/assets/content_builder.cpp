#include "engine/assets/content_builder.h"

#include <algorithm>
#include <filesystem>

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

std::string Join(const std::string& parentPath, const std::string& name) {
    return parentPath.empty() ? name : parentPath + "/" + name;
}

std::string Listed(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text;
}

// "" when every key is one of the allowed ones, else the first one that is not.
std::string UnknownKey(const nlohmann::ordered_json& data, const std::vector<std::string>& own) {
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

std::string ContentBuilder::CycleTo(const std::string& path) const {
    const auto first = std::find(chain_.begin(), chain_.end(), path);
    if (first == chain_.end()) {
        return {};
    }
    std::string cycle;
    for (auto it = first; it != chain_.end(); ++it) {
        cycle += *it + " -> ";
    }
    return cycle + path;
}

bool ContentBuilder::Fail(const Scope& scope, const std::string& path, const std::string& what) {
    error_ = scope.file + ": object \"" + path + "\": " + what;
    if (!scope.placement.empty()) {
        error_ += " (" + scope.placement + ")";
    }
    return false;
}

void ContentBuilder::DiscardAll() {
    for (GameObject* root : roots_) {
        world_.DiscardStaged(root);
    }
    roots_.clear();
}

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
        Scope& scope = scopes_.emplace_back();
        scope.file = database_.FileOf(scenePath);
        chain_.push_back(scenePath);
        ok = BuildSceneObjects(scenePath, scope) && ReadFields();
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
        error_ = found.error() + (scope.placement.empty() ? "" : " (" + scope.placement + ")");
        return false;
    }
    const Json* document = *found;
    if (!document->is_object() || document->size() != 1 || !document->contains("objects") ||
        !(*document)["objects"].is_array()) {
        error_ = scope.file + ": expected a scene: {\"objects\": [...]}" +
                 (scope.placement.empty() ? "" : " (" + scope.placement + ")");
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
    Scope& inner = scopes_.emplace_back();
    inner.file = database_.FileOf(path);
    inner.placement = "included at " + scope.file + ": object \"" + label + "\"" +
                      (scope.placement.empty() ? "" : ", " + scope.placement);
    chain_.push_back(path);
    const bool built = BuildSceneObjects(path, inner);
    chain_.pop_back();
    return built;
}

Result<GameObject*> ContentBuilder::BuildTemplate(const std::string& templatePath) {
    Scope& scope = scopes_.emplace_back();
    scope.file = database_.FileOf(templatePath);
    GameObject* root = nullptr;
    bool ok = false;
    if (!IsAssetPath(templatePath)) {
        error_ =
            "expected a template path such as \"Prefabs/Coin\", got " + Shown(Json(templatePath));
    } else if (const Json* object = TemplateObject(templatePath, scope, ""); object != nullptr) {
        chain_.push_back(templatePath);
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
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        if (label.empty()) {
            error_ = file + ": there is no such file";
        } else {
            Fail(scope, label,
                 "template: there is no template \"" + templatePath + "\" (no file " + file + ")");
        }
        return nullptr;
    }
    Result<const Json*> found = database_.Document(templatePath);
    if (!found) {
        error_ = found.error() + placement;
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
    if (!data.is_object()) {
        return Fail(scope, Join(parentPath, label), "expected an object, got " + Shown(data));
    }
    if (data.contains("template")) {
        return BuildInstance(data, parent, scope, parentPath, label, out);
    }
    const std::string fallback = data.contains("id") && data["id"].is_string()
                                     ? data["id"].get<std::string>()
                                     : std::string("GameObject");
    std::string name;
    if (!ReadName(data, scope, parentPath, fallback, name)) {
        return false;
    }
    const std::string path = Join(parentPath, name);
    if (const std::string key = UnknownKey(data, ObjectKeys); !key.empty()) {
        return Fail(scope, path,
                    "unknown key \"" + key + "\"; an object may have " + Listed(CommonKeys) + ", " +
                        Listed(ObjectKeys));
    }
    GameObject* object = Stage(name, parent);
    out = object;
    if (!ReadCommon(data, *object, scope, path) || !AddComponents(data, *object, scope, path)) {
        return false;
    }
    if (data.contains("children")) {
        const Json& children = data["children"];
        if (!children.is_array()) {
            return Fail(scope, path,
                        "children: expected a list of objects, got " + Shown(children));
        }
        for (std::size_t i = 0; i < children.size(); ++i) {
            GameObject* child = nullptr;
            if (!BuildObject(children[i], object, scope, path,
                             "children[" + std::to_string(i) + "]", child)) {
                return false;
            }
        }
    }
    return true;
}

bool ContentBuilder::BuildInstance(const Json& data, GameObject* parent, Scope& scope,
                                   const std::string& parentPath, const std::string& listLabel,
                                   GameObject*& out) {
    const Json& templateValue = data["template"];
    const std::string templatePath =
        templateValue.is_string() ? templateValue.get<std::string>() : std::string();
    // Without a usable template name, messages name the instance by its place in the list.
    std::string fallback = templatePath.substr(templatePath.rfind('/') + 1);
    if (fallback.empty()) {
        fallback = listLabel;
    }
    std::string label;
    if (!ReadName(data, scope, parentPath, fallback, label)) {
        return false;
    }
    label = Join(parentPath, label);
    if (!IsAssetPath(templatePath)) {
        return Fail(scope, label,
                    "template: expected a template path such as \"Gates/SellGate\", got " +
                        Shown(templateValue));
    }
    if (const std::string key = UnknownKey(data, InstanceKeys); !key.empty()) {
        return Fail(scope, label,
                    "unknown key \"" + key + "\"; a template instance may have " +
                        Listed(InstanceKeys) + ", " + Listed(CommonKeys));
    }
    if (const std::string cycle = CycleTo(templatePath); !cycle.empty()) {
        return Fail(scope, label, "template \"" + templatePath + "\" includes itself: " + cycle);
    }
    const Json* object = TemplateObject(templatePath, scope, label);
    if (object == nullptr) {
        return false;
    }
    Scope& inner = scopes_.emplace_back();
    inner.file = database_.FileOf(templatePath);
    inner.placement = "in the instance at " + scope.file + ": object \"" + label + "\"" +
                      (scope.placement.empty() ? "" : ", " + scope.placement);
    chain_.push_back(templatePath);
    GameObject* root = nullptr;
    const bool built = BuildObject(*object, parent, inner, "", "object", root);
    chain_.pop_back();
    if (!built) {
        return false;
    }
    out = root;
    if (data.contains("name")) {
        root->name = data["name"].get<std::string>();
    }
    const std::string path = Join(parentPath, root->name);
    return ReadCommon(data, *root, scope, path) && Override(data, *root, scope, path);
}

bool ContentBuilder::ReadName(const Json& data, const Scope& scope, const std::string& parentPath,
                              const std::string& fallback, std::string& name) {
    if (!data.contains("name")) {
        name = fallback;
        return true;
    }
    const Json& value = data["name"];
    if (!value.is_string() || value.get<std::string>().empty()) {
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
                            "tag: expected one of the project's tags (" + Listed(project.Tags()) +
                                "), got " + Shown(value));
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
        reads_.push_back({component, &values, &scope, path});
    }
    for (const auto& [typeName, values] : components.items()) {
        for (const std::string& required : ComponentRegistry::Find(typeName)->requiredComponents) {
            if (!components.contains(required)) {
                return Fail(scope, path, typeName + " needs a " + required + " on its object");
            }
        }
    }
    return true;
}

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
        reads_.push_back({target, &values, &scope, path});
    }
    return true;
}

bool ContentBuilder::ReadFields() {
    LoadContext context(&database_, nullptr);
    for (const PendingRead& read : reads_) {
        context.SetIds(&read.scope->ids);
        const ComponentType& type = read.component->Type();
        for (const auto& [fieldName, value] : read.values->items()) {
            const nlohmann::json plain = value;
            const std::string where = type.name + "." + fieldName + ": ";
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
        context.SetIds(&read.scope->ids);
        if (const Status status = type.check(*read.component, context); !status) {
            return Fail(*read.scope, read.objectPath, type.name + ": " + status.error());
        }
    }
    return true;
}

}  // namespace engine
