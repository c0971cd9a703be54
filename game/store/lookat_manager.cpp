#include "game/store/lookat_manager.h"

namespace game {

void LookatManager::Awake() {
    instance.Claim(*this);
}

void LookatManager::OnDestroy() {
    instance.Release(*this);
}

}  // namespace game
