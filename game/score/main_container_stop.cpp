#include "game/score/main_container_stop.h"

#include "engine/reflect/component_builder.h"
#include "game/state/constant_params.h"
#include "game/state/game_manager.h"

namespace game {

void MainContainerStop::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag(ConstantParams::PlayerTag) && GameManager::instance) {
        GameManager::instance->stopMainContainer = true;
    }
}

void MainContainerStop::Describe(engine::ComponentBuilder<MainContainerStop>& type) {
    type.Requires({"BoxCollider"});
}

}  // namespace game
