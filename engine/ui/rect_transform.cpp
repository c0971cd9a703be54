#include "engine/ui/rect_transform.h"

#include <cstring>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/reflect/component_builder.h"
#include "engine/ui/canvas.h"

namespace engine {

void RectTransform::Awake() {
    settledWrites_ = transform()->positionWrites();
}

bool RectTransform::MovedByCode() const {
    return transform()->positionWrites() != settledWrites_;
}

Rect RectTransform::ScreenRect() const {
    float canvasScale = 1.0f;
    return ScreenRect(canvasScale);
}

Rect RectTransform::ScreenRect(float& canvasScale) const {
    const Transform* parent = transform()->parent();
    if (const RectTransform* parentLayout =
            parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr) {
        // The recursion sets canvasScale at the top of the chain, so it has to return before
        // RectIn uses it.
        const Rect parentRect = parentLayout->ScreenRect(canvasScale);
        return RectIn(parentRect, canvasScale);
    }
    const World& world = World::Current();
    const Rect screen{0.0f, 0.0f, static_cast<float>(world.screenWidth()),
                      static_cast<float>(world.screenHeight())};
    // A canvas spans the screen whatever its own layout; an element outside any canvas lays out
    // against the screen, and no pass places it.
    if (GetComponent<Canvas>() != nullptr) {
        canvasScale = transform()->lossyScale().x;
        return screen;
    }
    canvasScale = 1.0f;
    return AnchoredIn(screen, canvasScale);
}

Rect RectTransform::RectIn(const Rect& parent, float canvasScale) const {
    Rect rect = AnchoredIn(parent, canvasScale);
    if (MovedByCode()) {
        const Vector2 shift = Vector2(transform()->position()) - PivotPoint(rect);
        rect.x += shift.x;
        rect.y += shift.y;
    }
    return rect;
}

Rect RectTransform::Scaled(const Rect& rect, const Vector2& scale) const {
    const Vector2 pivotPoint = PivotPoint(rect);
    const Vector2 size = Vector2(rect.width, rect.height) * scale;
    return {pivotPoint.x - size.x * pivot.x, pivotPoint.y - size.y * pivot.y, size.x, size.y};
}

Rect RectTransform::DrawnRect() const {
    float canvasScale = 1.0f;
    const Rect rect = ScreenRect(canvasScale);
    // Dividing takes out the canvas's share, already in the rectangle: a world scale of 3 under a
    // canvas of 2 grows it by 1.5.
    return Scaled(rect, Vector2(transform()->lossyScale()) / canvasScale);
}

Rect RectTransform::Place(const Rect& parent, float canvasScale) {
    Transform* t = transform();
    if (MovedByCode()) {
        anchoredPosition +=
            (Vector2(t->position()) - PivotPoint(AnchoredIn(parent, canvasScale))) / canvasScale;
    }
    const Rect rect = AnchoredIn(parent, canvasScale);
    const Vector2 pivotPoint = PivotPoint(rect);
    const Vector3 world = t->position();
    // Written only when it differs: each write lists the Transform as moved for the physics step.
    if (world.x != pivotPoint.x || world.y != pivotPoint.y) {
        t->SetPosition({pivotPoint.x, pivotPoint.y, world.z});
    }
    settledWrites_ = t->positionWrites();
    placedPlacements_ = t->placementWrites();
    placedFields_ = CurrentFields();
    return rect;
}

// Compared as bytes: no padding may lie between the fields.
static_assert(sizeof(RectTransform::Fields) == 10 * sizeof(float));

bool RectTransform::Settled() const {
    const Fields now = CurrentFields();
    return transform()->placementWrites() == placedPlacements_ &&
           std::memcmp(&now, &placedFields_, sizeof now) == 0;
}

Rect RectTransform::AnchoredIn(const Rect& parent, float canvasScale) const {
    const Vector2 parentMin(parent.x, parent.y);
    const Vector2 parentSize(parent.width, parent.height);
    const Vector2 anchorLow = parentMin + anchorMin * parentSize;
    const Vector2 anchorHigh = parentMin + anchorMax * parentSize;
    // Along one axis, with parent 0 to 1000, anchors and pivot at 0.5, sizeDelta 100,
    // anchoredPosition 10 and scale 2: the size is 200, the pivot lands at 520 and the low edge at
    // 420.
    const Vector2 size = anchorHigh - anchorLow + sizeDelta * canvasScale;
    const Vector2 pivotPoint =
        anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition * canvasScale;
    const Vector2 low = pivotPoint - size * pivot;
    return {low.x, low.y, size.x, size.y};
}

void RectTransform::Describe(ComponentBuilder<RectTransform>& type) {
    type.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace engine
