#pragma once

#include <optional>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"

namespace game {

// What the player sees of a renderer: the box of its mesh's corners through the transform chain,
// in the world. The mesh is looked up among the current render assets (or the built-in shapes
// when there are none); nothing for a mesh that is not known.
std::optional<engine::Bounds> DrawnBounds(const engine::MeshRenderer& renderer);

// The union of the drawn boxes of the active renderers at and under `object`. Planes are left
// out: they lie flat on the road as blob shadows, a shading with nothing in it that meets.
std::optional<engine::Bounds> DrawnBoundsBelow(const engine::GameObject& object);

}  // namespace game
