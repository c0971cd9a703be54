#include "game/stack/collector.h"

#include "engine/core/tag_manager.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/reflect/component_builder.h"
#include "game/audio/audio_manager.h"
#include "game/execution_order.h"
#include "game/stack/main_container.h"
#include "game/state/constant_params.h"
#include "game/state/game_manager.h"

namespace game {

using engine::LayerMask;

void Collector::Awake() {
    instance.Claim(*this);
}

void Collector::OnDestroy() {
    instance.Release(*this);
}

bool Collector::TryJoinStack(engine::Collider& other, const engine::GameObject& toucher,
                             bool showPopup) {
    engine::GameObject* cake = other.gameObject();
    const int collected = LayerMask::NameToLayer(ConstantParams::CollectedCollectableLayer);
    if (!other.CompareTag(ConstantParams::CollectableTag) ||
        cake->layer != LayerMask::NameToLayer(ConstantParams::CollectableLayer) ||
        toucher.layer != collected) {
        return false;
    }
    MainContainer* container = MainContainer::instance.Get();
    if (container == nullptr) {
        return false;
    }
    // Changing the layer first makes a second touch of the same cake fail the test above, so it
    // joins only once.
    cake->layer = collected;
    cake->transform()->SetParent(container->transform(), true);
    cake->transform()->SetAsLastSibling();
    // ChildReorder treats the last child as the newcomer, so the cake must already be parented and
    // last.
    container->ChildReorder();
    if (GameManager* manager = GameManager::instance.Get(); manager != nullptr && showPopup) {
        manager->ShowPopupText(1);
    }
    if (AudioManager* audio = AudioManager::Instance.Get()) {
        audio->PlaySFX(audio->collectCake);
    }
    return true;
}

void Collector::OnTriggerEnter(engine::Collider& other) {
    TryJoinStack(other, *gameObject(), true);
}

void Collector::Describe(engine::ComponentBuilder<Collector>& type) {
    type.Field("smoothSpeed", &Collector::smoothSpeed)
        .Field("minDist", &Collector::minDist)
        .Order(StackManagerOrder);
}

}  // namespace game
