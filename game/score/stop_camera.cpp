#include "game/score/stop_camera.h"

#include "engine/reflect/component_builder.h"
#include "game/state/constant_params.h"
#include "game/state/game_manager.h"

namespace game {

void StopCamera::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag(ConstantParams::PlayerTag) && GameManager::instance) {
        GameManager::instance->stopCamera = true;
    }
}

void StopCamera::Describe(engine::ComponentBuilder<StopCamera>& type) {
    type.Requires({"BoxCollider"});
}

}  // namespace game
