#pragma once

#include <vector>

#include "engine/core/world.h"
#include "game/ads/ad_manager.h"
#include "game/shop/shop_manager.h"

namespace testing_support {

// A catalogue entry; the icon is a name only, as headless runs draw nothing.
game::ShopItem MakeShopItem(game::ShopItemType type, game::VersionName version, int activeInLevel,
                            float price = 0.0f, const engine::TemplateRef& prefab = {});

// A shop holding `items`, with both preview templates a plain model, and the advert manager the
// shop's rewards go through; woken at once, started by the next frame.
engine::Ref<game::ShopManager> MakeShop(engine::World& world, std::vector<game::ShopItem> items);

}  // namespace testing_support
