#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/result.h"

namespace engine {

struct BakedGlyph {
    float x0, y0, x1, y1;  // offsets from the pen at the baseline, y down, in pixels
    float u0, v0, u1, v1;  // place in the atlas, 0..1
    float advance;
};

// A range of a font's characters drawn once into a square one-channel atlas.
struct BakedFont {
    std::vector<std::uint8_t> atlas;
    std::vector<BakedGlyph> glyphs;  // one for each code of the range, in order
    float ascent = 0.0f;
    float descent = 0.0f;  // below the baseline, so at most 0
    float lineGap = 0.0f;
};

// Rasterises codes first..first + count - 1 of a font file with ascent to descent spanning
// `pixelHeight`. Font files are outside input, as a modder's or a broken download's may be: the
// parsing is FreeType's, which is fuzzed upstream against hostile files, where stb_truetype
// reads every offset unchecked. A bad file gives one line naming it and the fault.
Result<BakedFont> BakeFont(const std::string& path, float pixelHeight, std::uint32_t first,
                           std::uint32_t count, int atlasSize);

}  // namespace engine
