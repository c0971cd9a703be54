#include "engine/ui/key_panel.h"

#include "engine/core/world.h"
#include "engine/reflect/component_builder.h"
#include "engine/ui/ui_system.h"

namespace engine {

void KeyPanel::OnEnable() {
    if (UiSystem* ui = World::Current().Service<UiSystem>()) {
        ui->Add(this);
    }
}

void KeyPanel::OnDisable() {
    if (UiSystem* ui = World::Current().Service<UiSystem>()) {
        ui->Remove(this);
    }
}

void KeyPanel::Describe(ComponentBuilder<KeyPanel>& type) {
    type.Field("alsoButtons", &KeyPanel::alsoButtons);
}

}  // namespace engine
