#pragma once

#include <string>
#include <vector>

#include "engine/math/types.h"
#include "engine/render/font.h"
#include "engine/render/text_anchor.h"

namespace engine {

// The glyphs of one text as last laid out. Laying a string out decodes and measures it and
// allocates; most texts read the same frame after frame, so they keep their glyphs here and pay
// that only when the string, size, box size, alignment or font changes. The glyphs are relative
// to the box's bottom-left corner, so moving a text or recolouring it costs no layout either.
class TextLayoutCache {
  public:
    const std::vector<Font::Quad>& Layout(const Font& font, const std::string& text, float size,
                                          Vector2 boxSize, TextAnchor alignment);

    // Layouts done so far, for checking that an unchanged text is not laid out again.
    int layoutCount() const { return layouts_; }

  private:
    const Font* font_ = nullptr;
    std::string text_;
    float size_ = 0.0f;
    Vector2 boxSize_{0.0f};
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    std::vector<Font::Quad> quads_;
    int layouts_ = 0;
};

}  // namespace engine
