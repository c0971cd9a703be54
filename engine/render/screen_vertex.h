#pragma once

#include "engine/math/types.h"

namespace engine {

// A corner of a triangle drawn flat on the screen, in pixels from the bottom-left.
struct ScreenVertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};

// A corner as the screen batch keeps and uploads it: with the depth it is tested at.
struct BatchedVertex {
    ScreenVertex vertex;
    float depth;
};

}  // namespace engine
