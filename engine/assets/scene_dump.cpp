/*
 * Flattens the world's object tree into one JSON list and adds the active scene's name and build
 * index. DumpScene calls DumpObject for each root, which appends the object's own record and then
 * recurses, so a parent comes before its descendants. Component values go through the write
 * function registered with each field.
 */
#include "engine/assets/scene_dump.h"

#include "engine/core/world.h"
#include "engine/reflect/field_codec.h"

namespace engine {
namespace {

nlohmann::json Vector(const Vector3& v) {
    return FieldCodec<Vector3>::Write(v);
}

nlohmann::json DumpComponent(const Component& component) {
    // Made an object explicitly, so a component type with no fields dumps {} instead of null.
    nlohmann::json fields = nlohmann::json::object();
    for (const FieldInfo& field : component.Type().fields) {
        fields[field.name] = field.write(component);
    }
    // Each inner pair starts with a string, which makes nlohmann::json build an object from these
    // braces, not an array.
    return {{"type", component.Type().name}, {"enabled", component.enabled()}, {"fields", fields}};
}

void DumpObject(const World& world, const GameObject& object, nlohmann::json& out) {
    // Returning here also skips the children, so nothing below an object that is waiting to be
    // destroyed is dumped.
    if (object.IsDestroyPending()) {
        return;
    }
    const Transform& t = *object.transform();
    const std::string& layerName = world.tags.LayerToName(object.layer);
    nlohmann::json components = nlohmann::json::array();
    for (const auto& component : object.Components()) {
        // The transform is itself among the components and is recognised by its address.
        if (component.get() != &t && !component->IsDestroyPending()) {
            components.push_back(DumpComponent(*component));
        }
    }
    // "layer" has two possible types: the layer's name, or its number when LayerToName gives an
    // empty string. Readers of the dump must accept both.
    out.push_back({
        {"name", object.name},
        {"path", ObjectPath(object)},
        {"tag", object.tag},
        {"layer", layerName.empty() ? nlohmann::json(object.layer) : nlohmann::json(layerName)},
        {"active", object.activeSelf()},
        {"activeInHierarchy", object.activeInHierarchy()},
        {"position", Vector(t.position())},
        {"localPosition", Vector(t.localPosition())},
        {"eulerAngles", Vector(t.eulerAngles())},
        {"localEulerAngles", Vector(t.localEulerAngles())},
        {"localScale", Vector(t.localScale())},
        {"parent", t.parent() != nullptr ? nlohmann::json(ObjectPath(*t.parent()->gameObject()))
                                         : nlohmann::json(nullptr)},
        {"siblingIndex", t.GetSiblingIndex()},
        {"components", components},
    });
    for (int i = 0; i < t.childCount(); ++i) {
        DumpObject(world, *t.GetChild(i)->gameObject(), out);
    }
}

}  // namespace

nlohmann::json DumpScene(const World& world) {
    nlohmann::json objects = nlohmann::json::array();
    for (const GameObject* root : world.RootObjects()) {
        DumpObject(world, *root, objects);
    }
    const Scene scene = world.ActiveScene();
    return {{"scene", {{"name", scene.name}, {"buildIndex", scene.buildIndex}}},
            {"objects", objects}};
}

}  // namespace engine
