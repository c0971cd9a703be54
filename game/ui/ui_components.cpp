#include "game/ui/ui_components.h"

#include "engine/reflect/component_registry.h"
#include "game/ui/button_late_active.h"
#include "game/ui/end_level_panel.h"
#include "game/ui/pause_menu.h"
#include "game/ui/popup_text.h"
#include "game/ui/pulse.h"
#include "game/ui/ui_manager.h"

namespace game {

using engine::ComponentRegistry;

void RegisterUiComponents() {
    ComponentRegistry::Register<UIManager>("UIManager");
    ComponentRegistry::Register<PauseMenu>("PauseMenu");
    ComponentRegistry::Register<EndLevelPanel>("EndLevelPanel");
    ComponentRegistry::Register<ButtonLateActive>("ButtonLateActive");
    ComponentRegistry::Register<Pulse>("Pulse");
    // No fields: mode, hold and fade are set by code, the template gives only the text.
    ComponentRegistry::Register<PopupText>("PopupText");
}

}  // namespace game
