#include "game/shop/shop_components.h"

#include "engine/reflect/component_registry.h"
#include "game/shop/shop_manager.h"

namespace game {

using engine::ComponentRegistry;

void RegisterShopComponents() {
    ComponentRegistry::RegisterEnum<ShopItemType>({{"Cake", ShopItemType::Cake},
                                                   {"Recipe", ShopItemType::Recipe},
                                                   {"Pot", ShopItemType::Pot},
                                                   {"CreamColor", ShopItemType::CreamColor}});
    ComponentRegistry::Register<ShopManager>("ShopManager");
}

}  // namespace game
