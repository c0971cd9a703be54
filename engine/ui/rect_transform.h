#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/rect.h"
#include "engine/math/types.h"
#include "engine/reflect/component_builder_fwd.h"

namespace engine {

// Layout of an interface element relative to its parent's rectangle: anchors as fractions of the
// parent, a pivot as a fraction of itself, and a position and size in the canvas's units, so that
// layouts hold on tall and wide screens alike.
//
// Under a canvas (whose Transform stays at the origin) the world x and y of the element's
// Transform are the pixel position of its pivot: the layout pass writes them, and a move of the
// Transform by code (a tween, a placement at a screen point) is taken up into anchoredPosition.
// The canvas's world scale is its units' size in pixels (see CanvasScaler); rectangles here are
// in pixels, so positions and sizes are multiplied by it on the way.
class RectTransform : public Component {
  public:
    static void Describe(ComponentBuilder<RectTransform>& type);

    Vector2 anchorMin{0.5f};
    Vector2 anchorMax{0.5f};
    Vector2 pivot{0.5f};
    Vector2 anchoredPosition{0.0f};
    Vector2 sizeDelta{100.0f};

    // The rectangle on screen, through the chain of parents up to the canvas, where the next
    // layout pass puts it: a move of the Transform by code counts before the pass takes it up.
    Rect ScreenRect() const;
    // The same inside the parent's rectangle `parent`, for walks that go down from a canvas of
    // world scale `canvasScale`.
    Rect RectIn(const Rect& parent, float canvasScale) const;
    // As the element is drawn and hit: the screen rectangle grown about the pivot by the
    // Transform's world scale over its canvas's, so that a popup tweened to a scale grows on
    // screen.
    Rect DrawnRect() const;
    Rect Scaled(const Rect& rect, const Vector2& scale) const;

    // The layout pass for this element: takes up a move by code, puts the Transform's world x and
    // y at the pivot, and gives the rectangle for the children.
    Rect Place(const Rect& parent, float canvasScale);
    // Nothing has written this element's fields or its Transform since the pass last placed it,
    // so that a pass whose parent rectangle and canvas are as they were may keep its rectangle.
    bool Settled() const;

    void Awake() override;

    // What Place reads of the element itself, compared by its bits with what it read last.
    struct Fields {
        Vector2 anchorMin;
        Vector2 anchorMax;
        Vector2 pivot;
        Vector2 anchoredPosition;
        Vector2 sizeDelta;
    };

  private:
    // Also gives the world scale of the canvas at the top of the chain (1 outside any).
    Rect ScreenRect(float& canvasScale) const;
    Rect AnchoredIn(const Rect& parent, float canvasScale) const;
    Vector2 PivotPoint(const Rect& rect) const {
        return {rect.x + rect.width * pivot.x, rect.y + rect.height * pivot.y};
    }
    // Its own position written since the pass placed it: a parent that moves carries its
    // children without moving them itself.
    bool MovedByCode() const;

    // The Transform's count of position writes when the pass last placed it; before the first
    // pass, when the element woke, so that a template parented without keeping its placement
    // takes its anchors and one placed by code (even at the point it stood) stays there.
    std::uint32_t settledWrites_ = 0;

    // As Place left them, so that a rectangle kept instead is the one Place would have made.
    Fields CurrentFields() const {
        return {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta};
    }
    Fields placedFields_{};
    // The Transform's count of placement writes when the pass last placed it; a count the
    // Transform never had before the first pass.
    std::uint64_t placedPlacements_ = UINT64_MAX;
};

}  // namespace engine
