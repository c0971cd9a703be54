#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/math/types.h"

namespace engine {

// A flat picture in the world at its object's place, facing the player, `size` world units
// wide and high; drawn over the scene, far ones first. An empty sprite is a plain rectangle.
class SpriteRenderer : public Component {
  public:
    std::string sprite;
    Color color;
    Vector2 size{1.0f};
};

}  // namespace engine
