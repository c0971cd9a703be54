/*
 * Runs what a click triggers, first the bindings made in content and then the code listeners, and
 * keeps the button listed with the UiSystem while it is enabled.
 */
#include "engine/ui/button.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"

namespace engine {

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

}  // namespace engine
