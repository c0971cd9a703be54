#pragma once

#include <vector>

#include "engine/core/result.h"
#include "engine/math/gradient.h"
#include "engine/reflect/load_context.h"
#include "engine/render/texture_path.h"

namespace game {

// Checks of designer-set fields shared by several components.

// A palette read by key index: an empty one has no colour to give.
engine::Status CheckPalette(const engine::Gradient& palette, engine::LoadContext& context);
// A list of pictures drawn from by index: an empty one has none to give.
engine::Status CheckTextureList(const std::vector<engine::TexturePath>& textures,
                                engine::LoadContext& context);

}  // namespace game
