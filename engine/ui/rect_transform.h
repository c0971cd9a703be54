#pragma once

#include "engine/core/component.h"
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

// Layout of an interface element relative to its parent's rectangle: anchors as fractions of the
// parent, a pivot as a fraction of itself, and a position and size in pixels, so that layouts
// hold on tall and wide screens alike.
class RectTransform : public Component {
  public:
    Vector2 anchorMin{0.5f};
    Vector2 anchorMax{0.5f};
    Vector2 pivot{0.5f};
    Vector2 anchoredPosition{0.0f};
    Vector2 sizeDelta{100.0f};

    // The rectangle on screen, through the chain of parents up to the canvas.
    Rect ScreenRect() const;
};

}  // namespace engine
