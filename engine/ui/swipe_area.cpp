#include "engine/ui/swipe_area.h"

#include <cmath>

#include "engine/reflect/component_builder.h"
#include "engine/ui/rect_transform.h"

namespace engine {

bool SwipeArea::Swipe(const Vector2& from, const Vector2& to) {
    const RectTransform* rect = GetComponent<RectTransform>();
    if (rect == nullptr || !isActiveAndEnabled()) {
        return false;
    }
    const Vector2 drag = to - from;
    // A drag mostly up or down is no page turn, however long: the finger meant something else.
    if (std::abs(drag.x) <= share * rect->DrawnRect().width ||
        std::abs(drag.x) < std::abs(drag.y)) {
        return false;
    }
    onSwipe.Invoke(drag.x < 0.0f ? -1 : 1);
    return true;
}

void SwipeArea::Describe(ComponentBuilder<SwipeArea>& type) {
    type.Field("share", &SwipeArea::share).Requires({"RectTransform"});
}

}  // namespace engine
