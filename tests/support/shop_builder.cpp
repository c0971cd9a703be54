/*
 * Builds catalogue entries and a shop holding them in code, with the advert manager created ahead
 * of the shop.
 */
#include "support/shop_builder.h"

#include <string>
#include <utility>

namespace testing_support {

// Any template without behaviours does for a preview model: headless runs only count what is
// placed.
constexpr const char* PlainModel = "Prefabs/UI/CakeGlyph";

game::ShopItem MakeShopItem(game::ShopItemType type, game::VersionName version, int activeInLevel,
                            float price, const engine::TemplateRef& prefab) {
    game::ShopItem item;
    item.type = type;
    item.version = version;
    item.activeInLevel = activeInLevel;
    item.price = price;
    item.prefab = prefab;
    // Icon names count from one above the enum value: a version of value 0 gives a path ending in
    // "/1".
    item.image.path = "Icons/" + game::ShopItemTypeText(type) + "/" +
                      std::to_string(static_cast<int>(version) + 1);
    return item;
}

engine::Ref<game::ShopManager> MakeShop(engine::World& world, std::vector<game::ShopItem> items) {
    world.CreateGameObject("AdManager")->AddComponent<game::AdManager>();
    auto* shop = world.CreateGameObject("ShopManager")->AddComponent<game::ShopManager>();
    // The shop is already awake here; its fields are filled in before the next frame starts it.
    shop->cakeUIPrefab = {PlainModel};
    shop->creamUIPrefab = {PlainModel};
    shop->shopItems = std::move(items);
    return shop;
}

}  // namespace testing_support
