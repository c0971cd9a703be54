#include "game/ui/shop_item_prefab.h"

#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/reflect/component_builder.h"
#include "engine/render/asset_path_codecs.h"
#include "game/ads/ad_manager.h"
#include "game/shop/shop_manager.h"
#include "game/ui/dollar_text.h"
#include "game/ui/shop_selection.h"

namespace game {

namespace {

// As the price list reads it: 250 → "250", 2.5 → "2.5", never an exponent below ten million.
std::string PriceText(float price) {
    char buffer[32];
    // Seven significant digits hide float noise: 0.1f, really about 0.1000000015, prints as 0.1.
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(price));
    return buffer;
}

}  // namespace

void ShopItemPrefab::Init(const ShopItem& item) {
    // A pointer, not a copy: the entry has to outlive the card.
    shopItem = &item;
    image = gameObject()->GetComponent<engine::Image>();
    UpdateUI();
    if (engine::Image* icon = itemImage.Get()) {
        icon->sprite = item.image.path;
    }
    // The callback holds a bare this, so the subscription must end before the card does. OnDestroy
    // sees to that.
    selection_.Subscribe([this] { OnShopItemSelectionChanged(); });
}

// The order of the tests decides: a selected item is also unlocked or active as a rule, and
// Selected has to win. Without an item the answer is Locked.
UIType ShopItemPrefab::State() const {
    if (shopItem == nullptr) {
        return UIType::Locked;
    }
    if (ShopManager::IsItemSelected(*shopItem)) {
        return UIType::Selected;
    }
    if (!shopItem->IsUnlocked()) {
        return UIType::Locked;
    }
    return shopItem->IsActive() ? UIType::Active : UIType::Unlocked;
}

void ShopItemPrefab::UpdateUI() {
    if (shopItem != nullptr) {
        Draw(State());
    }
}

bool ShopItemPrefab::Draw(UIType state) {
    // A card whose template lost a part still shows what it could draw before it.
    const auto missing = [](const char* what) {
        engine::Log::Error("Null Reference: %s", what);
        return false;
    };
    engine::Image* ad = adImage.Get();
    if (ad == nullptr) {
        return missing("adImage");
    }
    ad->gameObject()->SetActive(false);
    engine::Image* money = moneyImage.Get();
    if (money == nullptr) {
        return missing("moneyImage");
    }
    money->gameObject()->SetActive(false);
    engine::Image* lock = lockImage.Get();
    if (lock == nullptr) {
        return missing("lockImage");
    }
    lock->gameObject()->SetActive(false);
    engine::Image* icon = itemImage.Get();
    if (icon == nullptr) {
        return missing("itemImage");
    }
    engine::Image* background = image.Get();
    if (background == nullptr) {
        return missing("the card's Image");
    }
    icon->color = {background->color.r, background->color.g, background->color.b, 1.0f};
    engine::Text* label = title.Get();
    if (label == nullptr) {
        return missing("title");
    }
    switch (state) {
        case UIType::Selected:
            label->text = "Selected";
            background->sprite = selected.path;
            break;
        case UIType::Unlocked:
            background->sprite = unlocked.path;
            if (shopItem->price > 0.0f) {
                label->text = DollarText(PriceText(shopItem->price));
                money->gameObject()->SetActive(true);
            } else {
                label->text.clear();
                ad->gameObject()->SetActive(true);
            }
            break;
        case UIType::Active:
            label->text = "Use";
            background->sprite = active.path;
            break;
        case UIType::Locked:
            label->text = "Level " + std::to_string(shopItem->activeInLevel);
            background->sprite = locked.path;
            icon->color.a = 0.5f;
            lock->gameObject()->SetActive(true);
            break;
    }
    return true;
}

void ShopItemPrefab::OnItemClicked() {
    if (shopItem == nullptr) {
        return;
    }
    // Locked and Selected cards ignore the click, an Active one is selected at once, and only
    // Unlocked goes on to the advert below.
    switch (State()) {
        case UIType::Locked:
        case UIType::Selected:
            return;
        case UIType::Active:
            OnActiveItemClicked();
            return;
        case UIType::Unlocked:
            break;
    }
    AdManager* ads = AdManager::Instance.Get();
    if (ads == nullptr) {
        engine::Log::Warning("no advert manager: %s stays unclaimed", shopItem->Name().c_str());
        return;
    }
    // The reward may come after this card is gone: it holds only the catalogue's entry.
    const ShopItem* item = shopItem;
    ads->ShowAd(
        [item](AdManager::RewardType) {
            // Runs only when the advert manager calls back, so until then the item stays
            // unclaimed.
            item->SetIsActive(true);
            SelectShopItem(*item);
        },
        AdManager::RewardType::GetNewShopItem);
}

void ShopItemPrefab::OnActiveItemClicked() {
    if (shopItem != nullptr) {
        SelectShopItem(*shopItem);
    }
}

void ShopItemPrefab::UnAsignShopItemSelectionChangedEvent() {
    // OnDestroy unsubscribes again later, so a second call has to be harmless.
    selection_.Unsubscribe();
}

void ShopItemPrefab::OnDestroy() {
    selection_.Unsubscribe();
}

void ShopItemPrefab::Describe(engine::ComponentBuilder<ShopItemPrefab>& type) {
    type.Field("itemImage", &ShopItemPrefab::itemImage)
        .Field("title", &ShopItemPrefab::title)
        .Field("frameBg", &ShopItemPrefab::frameBg)
        .Field("titleBg", &ShopItemPrefab::titleBg)
        .Field("adImage", &ShopItemPrefab::adImage)
        .Field("moneyImage", &ShopItemPrefab::moneyImage)
        .Field("lockImage", &ShopItemPrefab::lockImage)
        .Field("selected", &ShopItemPrefab::selected)
        .Field("unlocked", &ShopItemPrefab::unlocked)
        .Field("active", &ShopItemPrefab::active)
        .Field("locked", &ShopItemPrefab::locked)
        .Method("OnItemClicked", &ShopItemPrefab::OnItemClicked);
}

}  // namespace game
