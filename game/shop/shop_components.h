#pragma once

namespace game {

// The shop's component type, with the catalogue's content checks, and the item kinds it sells.
// Safe to call more than once.
void RegisterShopComponents();

}  // namespace game
