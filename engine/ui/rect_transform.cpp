#include "engine/ui/rect_transform.h"

#include "engine/core/world.h"
#include "engine/ui/canvas.h"

namespace engine {

Rect RectTransform::ScreenRect() const {
    Rect parentRect;
    Transform* parent = transform()->parent();
    const RectTransform* parentLayout =
        parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
    if (GetComponent<Canvas>() != nullptr || parentLayout == nullptr) {
        // A canvas, or an element outside any layout, spans the whole screen.
        const World& engine = World::Current();
        if (GetComponent<Canvas>() != nullptr) {
            return {0.0f, 0.0f, static_cast<float>(engine.screenWidth()),
                    static_cast<float>(engine.screenHeight())};
        }
        parentRect = {0.0f, 0.0f, static_cast<float>(engine.screenWidth()),
                      static_cast<float>(engine.screenHeight())};
    } else {
        parentRect = parentLayout->ScreenRect();
    }
    const Vector2 parentMin(parentRect.x, parentRect.y);
    const Vector2 parentSize(parentRect.width, parentRect.height);
    const Vector2 anchorLow = parentMin + anchorMin * parentSize;
    const Vector2 anchorHigh = parentMin + anchorMax * parentSize;
    const Vector2 size = anchorHigh - anchorLow + sizeDelta;
    const Vector2 pivotPoint = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;
    const Vector2 low = pivotPoint - size * pivot;
    return {low.x, low.y, size.x, size.y};
}

}  // namespace engine
