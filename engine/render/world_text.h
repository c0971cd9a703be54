#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/math/types.h"
#include "engine/reflect/component_builder_fwd.h"
#include "engine/render/text_anchor.h"
#include "engine/render/text_layout_cache.h"

namespace engine {

// Text hanging in the world at its object's place ("+$12" over a cake, the numbers on the
// score tower), always facing the player. It sits at its place's depth, so what stands in front
// of it hides it, unless it is an `overlay`, which stays on top of the scene. `characterSize`
// is the height of a line in world units, so it shrinks with distance like the things around it.
class WorldText : public Component {
  public:
    static void Describe(ComponentBuilder<WorldText>& type);

    std::string text;
    float characterSize = 1.0f;
    Color color;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool overlay = false;

    // Kept by the renderer, in world units.
    TextLayoutCache layout;
};

}  // namespace engine
