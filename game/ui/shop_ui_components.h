#pragma once

namespace game {

// The shop popup's, its cards' and the new item popup's component types.
void RegisterShopUiComponents();

}  // namespace game
