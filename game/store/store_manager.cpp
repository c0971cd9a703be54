#include "game/store/store_manager.h"

#include "engine/core/assert.h"
#include "game/state/loader.h"

namespace game {

void StoreManager::Awake() {
    if (!instance) {
        instance = this;
    }
}

void StoreManager::OnBackButtonClicked() {
    CAKERUN_ASSERT(Loader::instance, "the store returns to the game through the scene loader");
    // The level to go back to is the stored current one: the next level once one has ended.
    Loader::instance->OpenGameScene();
}

}  // namespace game
