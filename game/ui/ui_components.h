#pragma once

namespace game {

// Makes the HUD, the pause menu, the end-level panel and their small helpers known to content,
// with their designer-set fields and button-callable methods. The shop's popups come with
// RegisterShopUiComponents. Safe to call more than once.
void RegisterUiComponents();

}  // namespace game
