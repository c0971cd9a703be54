#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/result.h"
#include "engine/math/rect.h"
#include "engine/math/types.h"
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

    // A message naming the file when it is missing or not a font.
    Status Load(const std::string& path);

    std::vector<Quad> Layout(const std::string& utf8, float fontSize, const Rect& rect,
                             TextAnchor alignment) const;
    // Width in pixels of the widest line at `fontSize`.
    float Measure(const std::string& utf8, float fontSize) const;

    int atlasSize() const { return AtlasSize; }
    const std::vector<std::uint8_t>& atlas() const { return atlas_; }

  private:
    static constexpr int AtlasSize = 2048;
    static constexpr float BakeSize = 72.0f;
    static constexpr int FirstCode = 32;
    static constexpr int CodeCount = 224;  // 32..255

    struct Glyph {
        float x0, y0, x1, y1;  // offsets from the pen at the baseline, y down, at BakeSize
        float u0, v0, u1, v1;
        float advance;
    };

    const Glyph& GlyphOf(std::uint32_t code) const;

    std::vector<std::uint8_t> atlas_;
    std::vector<Glyph> glyphs_;
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    float lineGap_ = 0.0f;
};

// Code points of a UTF-8 string; malformed bytes read as U+FFFD.
std::vector<std::uint32_t> DecodeUtf8(const std::string& text);

}  // namespace engine
