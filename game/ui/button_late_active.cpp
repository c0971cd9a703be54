#include "game/ui/button_late_active.h"

#include "engine/reflect/component_builder.h"

namespace game {

namespace {

void SetComponentEnabled(engine::Component* component, bool enabled) {
    if (component != nullptr) {
        component->SetEnabled(enabled);
    }
}

}  // namespace

void ButtonLateActive::Awake() {
    image = GetComponent<engine::Image>();
    button = GetComponent<engine::Button>();
    SetComponentEnabled(image.Get(), false);
    SetComponentEnabled(button.Get(), false);
}

void ButtonLateActive::Start() {
    StartCoroutine(_ActivateLate());
}

engine::Routine ButtonLateActive::_ActivateLate() {
    co_await engine::WaitForSeconds(Delay);
    SetComponentEnabled(image.Get(), true);
    SetComponentEnabled(button.Get(), true);
}

void ButtonLateActive::Describe(engine::ComponentBuilder<ButtonLateActive>& type) {
    type.Requires({"Image", "Button"});
}

}  // namespace game
