#include "game/store/target_object.h"

#include <string>

#include "engine/core/assert.h"
#include "engine/math/rotation.h"
#include "engine/reflect/component_builder.h"
#include "engine/tween/tween.h"
#include "game/ads/ad_manager.h"
#include "game/store/lookat_manager.h"
#include "game/store/store_manager.h"
#include "game/ui/dollar_text.h"

namespace game {

namespace {

constexpr float TurnSeconds = 1.0f;
constexpr float GrowSeconds = 0.5f;

}  // namespace

void TargetObject::Awake() {
    buttonImage = GetComponent<engine::Image>();
    thisButton = GetComponent<engine::Button>();
}

void TargetObject::Init(const StoreItem& item, bool isAdItem) {
    CAKERUN_ASSERT(StoreManager::instance, "an offer is priced against the store's coins");
    const StoreManager& store = *StoreManager::instance;
    storeItem = item;
    const bool enabled = store.CoinAmount() >= item.price;
    thisButton->interactable = true;
    targetObject = item.prefab;
    if (targetImage) {
        targetImage->sprite = item.sprite.path;
    }
    if (!isAdItem) {
        buttonImage->sprite = enabled ? store.enoughMoney.path : store.notEnoughMoney.path;
    }
    if (targetPrice) {
        targetPrice->text = DollarText(std::to_string(item.price));
    }
}

void TargetObject::OnButtonClicked() {
    CAKERUN_ASSERT(StoreManager::instance, "an offer is bought in the store");
    StoreManager& store = *StoreManager::instance;
    if (const int missing = storeItem.price - store.CoinAmount(); missing > 0) {
        store.SayShortOfCoins(missing);
        return;
    }
    if (isAdButton) {
        CAKERUN_ASSERT(AdManager::Instance, "an advert offer is watched through the ad manager");
        const engine::Ref<TargetObject> self = this;
        AdManager::Instance->ShowAd(
            [self](AdManager::RewardType) {
                if (self) {
                    self->OnAdItemReward();
                }
            },
            AdManager::RewardType::YourStoreItem);
        return;
    }
    thisButton->interactable = false;
    store.HideButtons();
    store.SetCoinAmount(store.CoinAmount() - storeItem.price);
    LookAtTargetObject();
}

void TargetObject::OnAdItemReward() {
    thisButton->interactable = false;
    if (StoreManager::instance) {
        StoreManager::instance->HideButtons();
    }
    LookAtTargetObject();
}

void TargetObject::LookAtTargetObject() {
    CAKERUN_ASSERT(LookatManager::instance, "the store turns its camera rig to a bought item");
    // Stored before the animation starts, so a purchase cut short still counts, and the next Awake
    // of the store shows the item at full size.
    storeItem.SetIsUnlocked(true);
    engine::Transform* pivot = LookatManager::instance->transform();
    engine::Transform* item = storeItem.prefab.Get();
    engine::Vector3 direction = item->position() - pivot->position();
    // Dropping the height keeps the rig level: an offset of (3, -2, 4) becomes (3, 0, 4).
    direction.y = 0.0f;
    // An item straight above or below the rig is in view whichever way it faces.
    const engine::Quaternion look = direction == engine::Vector3(0.0f)
                                        ? pivot->rotation()
                                        : engine::Rotation::LookRotation(direction);
    item->SetLocalScale(engine::Vector3(0.0f));
    engine::Tweens::Sequence(this)
        .Then(engine::Tweens::Rotate(pivot, look, TurnSeconds))
        .Then(engine::Tweens::Scale(item, 1.0f, GrowSeconds).Eased(engine::Ease::OutBack))
        .WhenDone([] {
            if (StoreManager::instance) {
                StoreManager::instance->ShowButtons();
            }
        });
}

void TargetObject::Describe(engine::ComponentBuilder<TargetObject>& type) {
    type.Field("targetImage", &TargetObject::targetImage)
        .Field("targetPrice", &TargetObject::targetPrice)
        .Field("adImage", &TargetObject::adImage)
        .Field("isAdButton", &TargetObject::isAdButton)
        .Method("OnButtonClicked", &TargetObject::OnButtonClicked)
        .Requires({"Image", "Button"});
}

}  // namespace game
