#include "game/stack/collectable_movement.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/vectors.h"
#include "engine/physics/collider.h"
#include "engine/reflect/component_builder.h"
#include "game/score/cake_stand.h"
#include "game/stack/collector.h"
#include "game/stack/main_container.h"
#include "game/state/constant_params.h"

namespace game {

using engine::Mathf;
using engine::Transform;
using engine::Vector3;

void CollectableMovement::GoLeftRight(int i) {
    // Testing against 0 also covers negative odd numbers, since -3 % 2 is -1.
    direction = (i % 2 != 0) ? Direction::Left : Direction::Right;
    moveLeftRightEnabled = true;
}

void CollectableMovement::GoLeftRight(Direction dir) {
    direction = dir;
    moveLeftRightEnabled = true;
}

float CollectableMovement::FollowShare(float reach, float minDist, int k) {
    return k == 0 ? 1.0f : Mathf::Clamp01(reach / (minDist * static_cast<float>(k)));
}

void CollectableMovement::Update() {
    if (stop) {
        return;
    }
    Transform* self = transform();
    if (moveLeftRightEnabled) {
        const float step =
            static_cast<float>(direction) * leftRightSpeed * 2.0f * engine::Time::deltaTime();
        self->Translate(Vector3(step, 0.0f, 0.0f));
        return;
    }
    const MainContainer* container = MainContainer::instance.Get();
    const Collector* collector = Collector::instance.Get();
    if (container == nullptr || collector == nullptr || self->parent() != container->transform()) {
        return;
    }
    siblingIndex = self->GetSiblingIndex() - 1;
    const int k = siblingIndex;
    const Vector3 current = self->localPosition();
    const float handX = collector->transform()->localPosition().x;
    newDoughPos = Vector3(handX, 0.0f, container->interValPos * static_cast<float>(k));
    // Smoothed time keeps the sway steady through frame hitches; cakes further back lag more.
    const float reach = collector->smoothSpeed * engine::Time::smoothDeltaTime();
    if (k != 0) {
        const float t = FollowShare(reach, collector->minDist, k);
        self->SetLocalPosition(engine::Vectors::Slerp(current, newDoughPos, t));
    } else {
        const float t = Mathf::Clamp01(reach / (collector->minDist * 2.0f));
        self->SetLocalPosition(Vector3(handX, current.y, Mathf::Lerp(current.z, 0.0f, t)));
    }
}

void CollectableMovement::OnTriggerEnter(engine::Collider& other) {
    if (Collector::TryJoinStack(other, *gameObject(), false)) {
        return;
    }
    if (other.CompareTag(ConstantParams::CakeStandTag)) {
        stop = true;
        if (auto* stand = other.GetComponent<CakeStand>()) {
            stand->CloseLid();
        }
    }
}

void CollectableMovement::Describe(engine::ComponentBuilder<CollectableMovement>& type) {
    type.Field("leftRightSpeed", &CollectableMovement::leftRightSpeed);
}

}  // namespace game
