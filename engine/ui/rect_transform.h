#pragma once

#include "engine/core/component.h"
#include "engine/math/rect.h"
#include "engine/math/types.h"

namespace engine {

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
