#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/result.h"
#include "engine/math/rect.h"
#include "engine/math/types.h"
#include "engine/render/font_bake.h"
#include "engine/render/text_anchor.h"

namespace engine {

// A TrueType font baked once into a one-channel atlas (printable ASCII and Latin-1), laid out
// in screen pixels. Lines break at "\n" only; a character the atlas lacks draws as "?".
class Font {
  public:
    struct Quad {
        Rect screen;    // bottom-left origin, y up
        Vector2 uvMin;  // top-left of the glyph in the atlas
        Vector2 uvMax;
    };

    // A message naming the file when it is missing, unreadable or not a usable font; the font
    // loaded before stays.
    Status Load(const std::string& path);

    std::vector<Quad> Layout(const std::string& utf8, float fontSize, const Rect& rect,
                             TextAnchor alignment) const;
    // Width in pixels of the widest line at `fontSize`.
    float Measure(const std::string& utf8, float fontSize) const;
    // `fontSize`, or smaller so that the widest line, its ink included, is no wider than `width`.
    float FittedSize(const std::string& utf8, float fontSize, float width) const;

    int atlasSize() const { return AtlasSize; }
    const std::vector<std::uint8_t>& atlas() const { return baked_.atlas; }

  private:
    static constexpr int AtlasSize = 2048;
    static constexpr float BakeSize = 72.0f;
    static constexpr int FirstCode = 32;
    static constexpr int CodeCount = 224;  // 32..255

    const BakedGlyph& GlyphOf(std::uint32_t code) const;

    BakedFont baked_;
};

// Code points of a UTF-8 string; malformed bytes read as U+FFFD.
std::vector<std::uint32_t> DecodeUtf8(const std::string& text);

}  // namespace engine
