#include "game/shop/shop_components.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/reflect/component_registry.h"
#include "game/shop/shop_item_kind.h"
#include "game/shop/shop_manager.h"

namespace game {

using engine::ComponentRegistry;

void RegisterShopComponents() {
    std::vector<std::pair<std::string, ShopItemType>> kindNames;
    for (const ShopItemKind& kind : ShopItemKinds()) {
        kindNames.emplace_back(kind.name, kind.type);
    }
    ComponentRegistry::RegisterEnum(kindNames);
    ComponentRegistry::Register<ShopManager>("ShopManager");
}

}  // namespace game
