#include "game/level/spike_smooth.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/component_builder.h"
#include "engine/tween/tween.h"
#include "game/level/obstacle_kind.h"
#include "game/runner/runner_auto_move.h"
#include "game/stack/base_collectable.h"
#include "game/stack/main_container.h"
#include "game/state/constant_params.h"
#include "game/state/game_manager.h"

namespace game {

using engine::Tweens;

namespace {

constexpr float FlattenDuration = 0.2f;
constexpr float KnockBackDistance = 4.0f;
constexpr float KnockBackDuration = 0.5f;

}  // namespace

void SpikeSmooth::Start() {
    _collider = GetComponent<engine::BoxCollider>();
}

void SpikeSmooth::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(ConstantParams::CollectableTag)) {
        return;
    }
    if (BaseCollectable* cake = other.gameObject()->GetComponent<BaseCollectable>()) {
        cake->ObstacleHit(ObstacleKind(*this));
    }
    if (engine::GameObject* part = smoothPart.Get()) {
        Tweens::ScaleZ(part->transform(), 0.0f, FlattenDuration);
    }
    // Only the first cake trips the spike.
    if (engine::BoxCollider* trigger = _collider.Get()) {
        trigger->SetEnabled(false);
    }
    GameManager* manager = GameManager::instance.Get();
    if (manager != nullptr) {
        manager->startGame = false;
    }
    MainContainer* container = MainContainer::instance.Get();
    if (container == nullptr) {
        return;
    }
    // From a standstill, so the runner has to pick up speed again once the push is over.
    if (RunnerAutoMove* runner = container->runner.Get()) {
        runner->speed = 0.0f;
    }
    engine::Transform* stack = container->transform();
    Tweens::MoveZ(stack, stack->position().z - KnockBackDistance, KnockBackDuration)
        .Eased(engine::Ease::OutSine)
        .WhenDone([] {
            // Each push lets the run go on when it ends, even while another one is still under way.
            if (GameManager* current = GameManager::instance.Get()) {
                current->startGame = true;
            }
        });
}

void SpikeSmooth::Describe(engine::ComponentBuilder<SpikeSmooth>& type) {
    type.Field("smoothPart", &SpikeSmooth::smoothPart);
}

}  // namespace game
