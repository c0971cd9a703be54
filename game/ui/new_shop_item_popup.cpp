#include "game/ui/new_shop_item_popup.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/reflect/component_builder.h"
#include "game/ads/ad_manager.h"
#include "game/audio/audio_manager.h"
#include "game/shop/shop_manager.h"

namespace game {

namespace {

const ShopItem* OfferedItem() {
    const ShopManager* shop = ShopManager::instance.Get();
    return shop != nullptr ? shop->newShopItem : nullptr;
}

}  // namespace

void NewShopItemPopup::Start() {
    Invoke(&NewShopItemPopup::ActiveLoseButton, LoseButtonDelay);
    const ShopItem* item = OfferedItem();
    if (item == nullptr) {
        engine::Log::Warning("the new item popup opened with no new item to offer");
    } else {
        ShopManager::instance->InstantiateShopItemForUI(*item, itemParent.Get());
    }
    if (AudioManager* audio = AudioManager::Instance.Get()) {
        audio->PlaySFX(audio->newItemPopup);
    }
}

void NewShopItemPopup::ActiveLoseButton() {
    if (engine::Button* button = loseButton.Get()) {
        button->gameObject()->SetActive(true);
    }
}

void NewShopItemPopup::OnGetButtonClicked() {
    AdManager* ads = AdManager::Instance.Get();
    if (ads == nullptr) {
        engine::Log::Warning("no advert manager: the new item stays unclaimed");
        return;
    }
    // The reward may come after the popup is gone: it holds the item and the popup by Ref only.
    const ShopItem* item = OfferedItem();
    const engine::Ref<engine::GameObject> popup(gameObject());
    ads->ShowAd(
        [item, popup](AdManager::RewardType) {
            if (item != nullptr) {
                item->SetIsActive(true);
                // No selection event: the level on screen keeps its look, the next one follows
                // the stored selection.
                ShopManager::SetSelectedVersion(item->type, item->version);
            }
            if (popup) {
                Destroy(popup.Get());
            }
        },
        AdManager::RewardType::GetNewShopItem);
}

void NewShopItemPopup::OnLoseButtonClicked() {
    Destroy(gameObject());
}

void NewShopItemPopup::Describe(engine::ComponentBuilder<NewShopItemPopup>& type) {
    type.Field("getButton", &NewShopItemPopup::getButton)
        .Field("loseButton", &NewShopItemPopup::loseButton)
        .Field("itemParent", &NewShopItemPopup::itemParent)
        .Method("OnGetButtonClicked", &NewShopItemPopup::OnGetButtonClicked)
        .Method("OnLoseButtonClicked", &NewShopItemPopup::OnLoseButtonClicked);
}

}  // namespace game
