#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/math/types.h"
#include "engine/render/font.h"
#include "engine/render/screen_vertex.h"
#include "engine/render/text_anchor.h"

namespace engine {

// The glyphs of one text as last laid out, and the vertices they were last drawn with. Laying a
// string out decodes and measures it and allocates; most texts read the same frame after frame,
// so they keep their glyphs here and pay that only when the string, size, box size, alignment or
// font changes. The glyphs are relative to the box's bottom-left corner, so moving a text or
// recolouring it costs no layout either. A text drawn again where and as it was last time, in
// the same colours, copies its finished vertices instead of working each corner out anew.
class TextLayoutCache {
  public:
    // How the glyphs are put on the screen: where, how large, in which colours and at which
    // depth, with the outline's colour and offset when there is one.
    struct Look {
        Vector2 origin{0.0f};
        float scale = 0.0f;
        Color color{0.0f};
        bool outlined = false;
        Color outlineColor{0.0f};
        Vector2 outlineOffset{0.0f};
        float depth = 0.0f;
        bool operator==(const Look&) const = default;
    };

    // With `shrinkToWidth` a string wider than the box is laid out smaller, to the box's width.
    const std::vector<Font::Quad>& Layout(const Font& font, const std::string& text, float size,
                                          Vector2 boxSize, TextAnchor alignment,
                                          bool shrinkToWidth = false);

    // The vertices kept from drawing the current glyphs with `look`, or null when they were
    // drawn otherwise or laid out since.
    const std::vector<BatchedVertex>* Painted(const Look& look) const {
        return painted_ && look == look_ ? &vertices_ : nullptr;
    }
    void KeepPainted(const Look& look, std::span<const BatchedVertex> vertices);

    // Layouts and paints done so far, for checking that an unchanged text is neither laid out
    // nor painted again.
    int layoutCount() const { return layouts_; }
    int paintCount() const { return paints_; }

  private:
    const Font* font_ = nullptr;
    std::string text_;
    float size_ = 0.0f;
    Vector2 boxSize_{0.0f};
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    bool shrinkToWidth_ = false;
    std::vector<Font::Quad> quads_;
    int layouts_ = 0;

    bool painted_ = false;
    Look look_;
    std::vector<BatchedVertex> vertices_;
    int paints_ = 0;
};

}  // namespace engine
