#pragma once

namespace game {

// The shop's and the adverts' component types and the catalogue's content checks. Both
// managers survive every load and are made with the other persistent singletons, in
// `persistentOrder`.
void RegisterShopComponents(int persistentOrder);

}  // namespace game
