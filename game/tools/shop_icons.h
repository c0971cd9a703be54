#pragma once

#include <string>

#include "engine/core/result.h"

namespace game {

// Photographs every item of the published shop's catalogue with the game's own renderer, as the
// shop's previews show it, and writes `folder`/<Kind>/<Version>.png (`size` pixels square,
// transparent round the model), and for each recipe its outline picture,
// `folder`/RecipeStroke/<Version>.png, a flat silhouette the end-level panel fills over. The
// same renderer writes the same bytes, so the committed icons are what this makes.
engine::Status MakeShopIcons(const std::string& folder, int size);

}  // namespace game
