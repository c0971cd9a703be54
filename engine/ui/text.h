#pragma once

#include <string>

#include "engine/reflect/component_builder_fwd.h"
#include "engine/render/text_anchor.h"
#include "engine/render/text_layout_cache.h"
#include "engine/ui/graphic.h"

namespace engine {

class Text : public Graphic {
  public:
    static void Describe(ComponentBuilder<Text>& type);

    // Text lets the pointer through unless a scene or code turns raycastTarget on.
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 36.0f;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    // A string wider than the box is drawn smaller, to the box's width, instead of spilling over
    // what lies beside it: a count that grows by digits.
    bool shrinkToFit = false;

    // Kept by the interface painter.
    TextLayoutCache layout;
};

}  // namespace engine
