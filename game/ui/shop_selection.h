#pragma once

#include "game/shop/shop_item.h"

namespace game {

// Makes `item` the selection of its kind, stored at once, and tells every follower of the
// selection. Needs no card: an advert's reward may select after the card that asked is gone.
void SelectShopItem(const ShopItem& item);

}  // namespace game
