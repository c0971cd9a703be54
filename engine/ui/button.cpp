#include "engine/ui/button.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/reflect/component_builder.h"
#include "engine/ui/ui_system.h"

namespace engine {

// A button's click binding: {"target": "<local id>", "component": "GameManager", "method": "..."}.
template <>
struct FieldCodec<Button::Binding> {
    static Status Read(Button::Binding& out, const nlohmann::json& value, LoadContext& context) {
        const auto text = [&](const char* key) {
            return value.contains(key) && value[key].is_string() ? value[key].get<std::string>()
                                                                 : std::string();
        };
        if (!value.is_object() || value.size() != 3 || text("target").empty() ||
            text("component").empty() || text("method").empty()) {
            return Fail("a binding {\"target\": id, \"component\": type, \"method\": name}");
        }
        GameObject* target = context.FindLocal(text("target"));
        if (target == nullptr) {
            return Fail("a binding whose target is the id of an object in this file");
        }
        Component* component = nullptr;
        for (const auto& c : target->Components()) {
            if (c->Type().name == text("component")) {
                component = c.get();
                break;
            }
        }
        if (component == nullptr) {
            return Fail("a binding to a component of its target (\"" + text("target") +
                        "\" has no " + text("component") + ")");
        }
        if (component->Type().FindMethod(text("method")) == nullptr) {
            return Fail("a binding to a registered method (" + text("component") +
                        " has no method \"" + text("method") + "\")");
        }
        out = {component, text("method")};
        return {};
    }
    static nlohmann::json Write(const Button::Binding& value) {
        const Component* target = value.target.Get();
        return {{"target",
                 target != nullptr ? nlohmann::json(ObjectPath(*target->gameObject())) : nullptr},
                {"component", target != nullptr ? nlohmann::json(target->Type().name) : nullptr},
                {"method", value.method}};
    }
};

bool Button::CanBeClicked() const {
    return interactable && isActiveAndEnabled();
}

// Whether the button can be clicked is tested once, up front: a binding that turns `interactable`
// off does not stop the remaining calls.
void Button::Click() {
    if (!CanBeClicked()) {
        return;
    }
    // A binding may destroy this button's object; the copy keeps the walk valid.
    const std::vector<Binding> calls = bindings;
    for (const Binding& binding : calls) {
        Component* target = binding.target.Get();
        // The target is gone or was never set; the other bindings still run.
        if (target == nullptr) {
            continue;
        }
        if (const MethodInfo* method = target->Type().FindMethod(binding.method)) {
            method->call(*target);
        } else {
            Log::Warning("button '%s' calls %s.%s, which does not exist", name().c_str(),
                         target->Type().name.c_str(), binding.method.c_str());
        }
    }
    onClick.Invoke();
}

void Button::OnEnable() {
    if (UiSystem* ui = World::Current().Service<UiSystem>()) {
        ui->Add(this);
    }
}

void Button::OnDisable() {
    if (UiSystem* ui = World::Current().Service<UiSystem>()) {
        ui->Remove(this);
    }
}

void Button::Describe(ComponentBuilder<Button>& type) {
    type.Field("interactable", &Button::interactable)
        .Field("clickOnDrag", &Button::clickOnDrag)
        .Field("default", &Button::isDefault)
        .Field("cancel", &Button::isCancel)
        .Field("focusFrame", &Button::focusFrame)
        .Field("onClick", &Button::bindings);
}

}  // namespace engine
