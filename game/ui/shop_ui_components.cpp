#include "game/ui/shop_ui_components.h"

#include "engine/reflect/component_registry.h"
#include "game/ui/new_shop_item_popup.h"
#include "game/ui/shop_item_prefab.h"
#include "game/ui/shop_popup.h"

namespace game {

using engine::ComponentRegistry;

void RegisterShopUiComponents() {
    ComponentRegistry::Register<ShopPopup>("ShopPopup");
    ComponentRegistry::Register<ShopItemPrefab>("ShopItemPrefab");
    ComponentRegistry::Register<NewShopItemPopup>("NewShopItemPopup");
}

}  // namespace game
