#pragma once

#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/tools/drawn_bounds.h"

namespace testing_support {

// The game's measure of what the player sees of a renderer, for the content tests.
using game::DrawnBounds;
using game::DrawnBoundsBelow;

// "x [-1.3, 1.3] y [0, 1.1] z [-1.3, 1.3]", for messages.
std::string Describe(const engine::Bounds& bounds);

// The path of names from the root to `object`, for messages.
std::string PathOf(const engine::GameObject& object);

}  // namespace testing_support
