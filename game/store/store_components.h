#pragma once

namespace game {

// The store's component types, its decor items' codec and the content checks of its lists.
void RegisterStoreComponents();

}  // namespace game
