#include "game/stack/main_container.h"

#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/random_generator.h"
#include "engine/core/tag_manager.h"
#include "engine/core/transform.h"
#include "engine/reflect/component_builder.h"
#include "engine/tween/tween.h"
#include "game/execution_order.h"
#include "game/state/constant_params.h"
#include "game/state/run_statistics.h"

namespace game {

using engine::Transform;
using engine::Vector3;

void MainContainer::Awake() {
    instance.Claim(*this);
    scaleAnimationInterval = 0.05f;
    runner = GetComponent<RunnerAutoMove>();
}

void MainContainer::OnDestroy() {
    instance.Release(*this);
}

void MainContainer::ChildReorder() {
    Transform* self = transform();
    const int m = self->childCount() - 1;
    if (m < 0) {
        return;
    }
    Transform* newest = self->GetChild(m);
    // The container only ever moves forward from world x 0, so the world x serves as local x.
    newest->SetLocalPosition(
        Vector3(newest->position().x, 0.0f, interValPos * static_cast<float>(m)));
    StartCoroutine(_DoScaleAnimation());
}

engine::Routine MainContainer::_DoScaleAnimation() {
    // Captured once: cakes that join while the wave runs start waves of their own.
    int i = transform()->childCount() - 1;
    while (i > 0) {
        // Cakes may have left meanwhile; the hand (child 0) never pulses.
        if (i < transform()->childCount()) {
            if (auto* anim = transform()->GetChild(i)->GetComponent<engine::Animator>()) {
                anim->Play(ConstantParams::ScaleShrinkAnim, 0, 0.0f);
            }
        }
        co_await engine::WaitForSeconds(scaleAnimationInterval);
        --i;
    }
}

void MainContainer::PizzaDead(int index, int /*currentPizzaValue*/) {
    // Listed first: detaching reorders the children that are still to be walked.
    std::vector<engine::Ref<Transform>> released;
    Transform* self = transform();
    for (int i = index + 1; i < self->childCount(); ++i) {
        released.emplace_back(self->GetChild(i));
    }
    const int freeLayer = engine::LayerMask::NameToLayer(ConstantParams::CollectableLayer);
    for (const engine::Ref<Transform>& ref : released) {
        Transform* cake = ref.Get();
        if (cake == nullptr) {
            continue;
        }
        cake->gameObject()->layer = freeLayer;
        if (RunStatistics* statistics = RunStatistics::Current()) {
            statistics->CakeScattered(*cake->gameObject());
        }
        cake->SetParent(nullptr, true);
        const float x = engine::Random::Range(-6.5f, 6.5f);
        const int k = engine::Random::Range(2, 6);
        engine::Tweens::Move(cake, Vector3(x, 0.0f, cake->position().z + static_cast<float>(k)),
                             0.5f);
    }
}

void MainContainer::SetSpeed(float speed) {
    if (RunnerAutoMove* motion = runner.Get()) {
        motion->speed = speed;
    }
}

void MainContainer::HandReachMoney(Transform* newParent) {
    transform()->SetParent(newParent, true);
    engine::Tweens::RotateEuler(transform(), Vector3(-1.8f, 0.0f, 0.0f), 0.5f);
    if (Transform* box = priceBox.Get()) {
        box->gameObject()->SetActive(false);
    }
}

void MainContainer::Describe(engine::ComponentBuilder<MainContainer>& type) {
    type.Field("interValPos", &MainContainer::interValPos)
        .Field("pizzaDestroyVFX", &MainContainer::pizzaDestroyVFX)
        .Field("currentWealthText", &MainContainer::currentWealthText)
        .Field("priceBox", &MainContainer::priceBox)
        .Order(StackManagerOrder);
}

}  // namespace game
