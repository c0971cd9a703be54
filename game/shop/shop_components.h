#pragma once

namespace game {

// The shop's and the adverts' component types and the catalogue's content checks.
void RegisterShopComponents();

}  // namespace game
