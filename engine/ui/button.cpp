#include "engine/ui/button.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

bool Button::CanBeClicked() const {
    return interactable && isActiveAndEnabled();
}

void Button::Click() {
    if (!CanBeClicked()) {
        return;
    }
    // A binding may destroy this button's object; the copy keeps the walk valid.
    const std::vector<Binding> calls = bindings;
    for (const Binding& binding : calls) {
        Component* target = binding.target.Get();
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
    Engine::Current().ui.Add(this);
}

void Button::OnDisable() {
    Engine::Current().ui.Remove(this);
}

}  // namespace engine
