#include "game/runner/runner_auto_move.h"

#include "engine/core/time.h"
#include "engine/reflect/component_builder.h"
#include "game/state/game_manager.h"

namespace game {

void RunnerAutoMove::Start() {
    originalSpeed = speed;
}

void RunnerAutoMove::Update() {
    const GameManager* manager = GameManager::instance.Get();
    if (manager == nullptr || !manager->startGame || manager->stopMainContainer) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    // No clamp: the last recovery step may overshoot a little, and the speed stays there.
    if (speed < originalSpeed) {
        speed += dt * originalSpeed;
    }
    const float v = manager->scoreBoardStarted ? postLevelSpeed : speed;
    transform()->Translate(engine::Vector3(0.0f, 0.0f, v * dt));
}

void RunnerAutoMove::Describe(engine::ComponentBuilder<RunnerAutoMove>& type) {
    type.Field("speed", &RunnerAutoMove::speed)
        .Field("postLevelSpeed", &RunnerAutoMove::postLevelSpeed);
}

}  // namespace game
