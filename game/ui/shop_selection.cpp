/*
 * Stores the selection first and announces it second, so that followers redraw from the new state.
 */
#include "game/ui/shop_selection.h"

#include "game/shop/shop_manager.h"

namespace game {

void SelectShopItem(const ShopItem& item) {
    ShopManager::SetSelectedVersion(item.type, item.version);
    // Without a shop manager the version is still stored.
    if (ShopManager* shop = ShopManager::instance.Get()) {
        shop->selectedItem = &item;
        shop->ShopItemSelectionChanged.Invoke();
    }
}

}  // namespace game
