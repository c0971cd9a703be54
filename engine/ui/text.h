/*
 * A UI graphic that carries a string with its font size, alignment and cached layout; painting
 * happens elsewhere.
 */
#pragma once

#include <string>

#include "engine/render/text_anchor.h"
#include "engine/render/text_layout_cache.h"
#include "engine/ui/graphic.h"

namespace engine {

class Text : public Graphic {
  public:
    // Text lets the pointer through unless a scene or code turns raycastTarget on.
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 36.0f;
    TextAnchor alignment = TextAnchor::MiddleCenter;

    // Kept by the interface painter.
    TextLayoutCache layout;
};

}  // namespace engine
