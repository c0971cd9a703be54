#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/math/types.h"
#include "engine/reflect/component_builder_fwd.h"

namespace engine {

// An element a finger may swipe across sideways, as a phone's pages turn: a press that lands on
// it (or on anything below it) and is lifted further left or right than `share` of its width
// makes a swipe instead of a click. A shorter drag clicks as a tap would.
class SwipeArea : public Component {
  public:
    static void Describe(ComponentBuilder<SwipeArea>& type);

    // A drag to the left raises -1, one to the right +1.
    Event<int> onSwipe;
    float share = 0.2f;

    // Raises onSwipe and returns true when the drag from `from` to `to` (screen pixels) is one.
    bool Swipe(const Vector2& from, const Vector2& to);
};

}  // namespace engine
