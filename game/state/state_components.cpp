#include "game/state/state_components.h"

#include "engine/reflect/component_registry.h"
#include "game/state/end_level.h"
#include "game/state/game_manager.h"
#include "game/state/loader.h"
#include "game/state/player_prefs_manager.h"

namespace game {

using engine::ComponentRegistry;

void RegisterStateComponents() {
    ComponentRegistry::Register<PlayerPrefsManager>("PlayerPrefsManager");
    ComponentRegistry::Register<Loader>("Loader");
    ComponentRegistry::Register<GameManager>("GameManager");
    ComponentRegistry::Register<EndLevel>("EndLevel");
}

}  // namespace game
