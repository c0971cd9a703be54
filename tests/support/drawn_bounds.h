#pragma once

#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"

namespace testing_support {

// What the player sees of a renderer: the box of its mesh's corners through the transform chain,
// in the world. The mesh is looked up among the current render assets (or the built-in shapes
// when there are none); nothing for a mesh that is not known.
std::optional<engine::Bounds> DrawnBounds(const engine::MeshRenderer& renderer);

// The union of the drawn boxes of the active renderers at and under `object`. Planes are left
// out: they lie flat on the road as blob shadows, a shading with nothing in it that meets.
std::optional<engine::Bounds> DrawnBoundsBelow(const engine::GameObject& object);

// "x [-1.3, 1.3] y [0, 1.1] z [-1.3, 1.3]", for messages.
std::string Describe(const engine::Bounds& bounds);

// The path of names from the root to `object`, for messages.
std::string PathOf(const engine::GameObject& object);

}  // namespace testing_support
