#pragma once

#include <string>

#include "engine/core/result.h"

namespace game {

// Photographs every decor item of the open store with the game's renderer, alone and grown in,
// from where the store's camera rig sees it, and writes `folder`/<object name>.png (`size`
// pixels square, transparent round it): the offer buttons' icons.
engine::Status MakeStoreIcons(const std::string& folder, int size);

}  // namespace game
