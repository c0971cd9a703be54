#include "game/score/score_box.h"

#include "engine/core/tag_manager.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/reflect/component_builder.h"
#include "game/score/score_payout.h"
#include "game/stack/base_collectable.h"
#include "game/stack/collectable_movement.h"
#include "game/state/constant_params.h"
#include "game/state/money.h"

namespace game {

void ScoreBox::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(ConstantParams::CollectableTag)) {
        return;
    }
    // A cake that met the box in the same step as the one it takes passes it: the step raises no
    // entry for a volume taken out of the world.
    GetComponent<engine::BoxCollider>()->SetEnabled(false);
    const int i = transform()->GetSiblingIndex();
    engine::GameObject* cake = other.gameObject();
    cake->transform()->SetParent(nullptr, true);
    cake->layer = engine::LayerMask::NameToLayer(ConstantParams::SellLayer);
    if (auto* movement = cake->GetComponent<CollectableMovement>()) {
        movement->GoLeftRight(i);
    }
    const auto* collectable = cake->GetComponent<BaseCollectable>();
    const int cakeWealth = collectable != nullptr ? collectable->wealth : 0;
    PayOut(transform()->position(), SaturatingAdd(cakeWealth, wealth));
}

void ScoreBox::Describe(engine::ComponentBuilder<ScoreBox>& type) {
    type.Field("wealth", &ScoreBox::wealth).Requires({"BoxCollider"});
}

}  // namespace game
