/*
 * Publishes the first rig to wake as the shared instance.
 */
#include "game/store/lookat_manager.h"

namespace game {

void LookatManager::Awake() {
    if (!instance) {
        instance = this;
    }
}

}  // namespace game
