#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/math/types.h"
#include "engine/reflect/component_builder_fwd.h"

namespace engine {

// A flat picture in the world at its object's place, facing the player, `size` world units
// wide and high. It sits at its place's depth, so what stands in front of it hides it, unless it
// is an `overlay`, which stays on top of the scene. An empty sprite is a plain rectangle.
class SpriteRenderer : public Component {
  public:
    static void Describe(ComponentBuilder<SpriteRenderer>& type);

    std::string sprite;
    Color color;
    Vector2 size{1.0f};
    bool overlay = false;
};

}  // namespace engine
