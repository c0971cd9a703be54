#include "game/shop/selection_subscription.h"

#include "game/shop/shop_manager.h"

namespace game {

bool SelectionSubscription::Subscribe(std::function<void()> callback) {
    Unsubscribe();
    ShopManager* shop = ShopManager::instance.Get();
    if (shop == nullptr) {
        return false;
    }
    shop_ = shop;
    id_ = shop->ShopItemSelectionChanged.Subscribe(std::move(callback));
    return true;
}

void SelectionSubscription::Unsubscribe() {
    if (id_ == 0) {
        return;
    }
    // A shop gone first (the game closing) took its list with it.
    if (ShopManager* shop = shop_.Get()) {
        shop->ShopItemSelectionChanged.Unsubscribe(id_);
    }
    shop_ = nullptr;
    id_ = 0;
}

}  // namespace game
