/*
 * Lists a graphic with the world's UiSystem while it is enabled; a world without that service is
 * left alone.
 */
#include "engine/ui/graphic.h"

#include "engine/core/world.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Graphic::OnEnable() {
    if (UiSystem* ui = World::Current().Service<UiSystem>()) {
        ui->Add(this);
    }
}

void Graphic::OnDisable() {
    if (UiSystem* ui = World::Current().Service<UiSystem>()) {
        ui->Remove(this);
    }
}

}  // namespace engine
