#pragma once

#include "engine/math/types.h"

namespace engine {

// A screen rectangle: (x, y) is the bottom-left corner in pixels, y up.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool Contains(const Vector2& p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

}  // namespace engine
