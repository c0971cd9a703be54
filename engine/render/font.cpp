#include "engine/render/font.h"

#include <algorithm>

namespace engine {

std::vector<std::uint32_t> DecodeUtf8(const std::string& text) {
    std::vector<std::uint32_t> codes;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        // A stray continuation byte, or a sequence cut off by the end of the text, costs one byte,
        // and decoding resumes at the next.
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            codes.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits: 0xC3 & 0x1F is 3, and the following 0xA9
        // adds 0x29, giving 0xE9.
        std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = valid && (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        codes.push_back(valid ? code : 0xFFFD);
        // After a bad sequence only the lead is skipped, so a valid character starting right
        // behind it is not lost.
        i += valid ? static_cast<std::size_t>(length) : 1;
    }
    return codes;
}

Status Font::Load(const std::string& path) {
    Result<BakedFont> baked = BakeFont(path, BakeSize, FirstCode, CodeCount, AtlasSize);
    if (!baked) {
        return Fail(baked.error());
    }
    // Replaced only once baking has succeeded, which is how a failed load leaves the earlier font
    // usable.
    baked_ = std::move(*baked);
    return {};
}

const BakedGlyph& Font::GlyphOf(std::uint32_t code) const {
    // The replacement '?' lies inside the baked range, so the index below stays valid for U+FFFD
    // and control codes too.
    if (code < FirstCode || code >= FirstCode + CodeCount) {
        code = '?';
    }
    return baked_.glyphs[code - FirstCode];
}

float Font::Measure(const std::string& utf8, float fontSize) const {
    const float scale = fontSize / BakeSize;
    float widest = 0.0f;
    float width = 0.0f;
    for (const std::uint32_t code : DecodeUtf8(utf8)) {
        if (code == '\n') {
            width = 0.0f;
            continue;
        }
        width += GlyphOf(code).advance * scale;
        widest = std::max(widest, width);
    }
    return widest;
}

float Font::FittedSize(const std::string& utf8, float fontSize, float width) const {
    // A glyph's ink may reach past the advances on either side: room for that on both sides
    // keeps it in the box however the text is aligned.
    const float advance = Measure(utf8, fontSize);
    float overshoot = 0.0f;
    for (const Quad& q :
         Layout(utf8, fontSize, {0.0f, 0.0f, advance, 0.0f}, TextAnchor::UpperLeft)) {
        overshoot = std::max({overshoot, -q.screen.x, q.screen.x + q.screen.width - advance});
    }
    const float needed = advance + 2.0f * overshoot;
    return needed > width && width > 0.0f ? fontSize * width / needed : fontSize;
}

std::vector<Font::Quad> Font::Layout(const std::string& utf8, float fontSize, const Rect& rect,
                                     TextAnchor alignment) const {
    std::vector<Quad> quads;
    // Before a font is loaded there are no glyphs for GlyphOf to index.
    if (baked_.glyphs.empty()) {
        return quads;
    }
    const float scale = fontSize / BakeSize;
    // descent is negative below the baseline, so subtracting it adds to the height: 60 + 15 + 5 =
    // 80 baked pixels, or 40 at half scale.
    const float lineHeight = (baked_.ascent - baked_.descent + baked_.lineGap) * scale;

    std::vector<std::string> lines(1);
    for (const char c : utf8) {
        if (c == '\n') {
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    // Relies on TextAnchor counting row by row, three to a row: value 5 is column 2, row 1, the
    // middle right.
    const int column = static_cast<int>(alignment) % 3;  // left, centre, right
    const int row = static_cast<int>(alignment) / 3;     // upper, middle, lower
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    // Pen at the top of the block, in y-up pixels.
    float top = row == 0   ? rect.y + rect.height
                : row == 1 ? rect.y + (rect.height + blockHeight) * 0.5f
                           : rect.y + blockHeight;
    for (const std::string& line : lines) {
        const float width = Measure(line, fontSize);
        float penX = column == 0   ? rect.x
                     : column == 1 ? rect.x + (rect.width - width) * 0.5f
                                   : rect.x + rect.width - width;
        const float baseline = top - baked_.ascent * scale;
        for (const std::uint32_t code : DecodeUtf8(line)) {
            const BakedGlyph& g = GlyphOf(code);
            // A glyph without width, such as a space, makes no quad but still moves the pen.
            if (g.x1 > g.x0) {
                Quad quad;
                // Glyph boxes have y down from the baseline while the screen has y up, so the
                // lower edge comes from y1.
                quad.screen = {penX + g.x0 * scale, baseline - g.y1 * scale, (g.x1 - g.x0) * scale,
                               (g.y1 - g.y0) * scale};
                quad.uvMin = {g.u0, g.v0};
                quad.uvMax = {g.u1, g.v1};
                quads.push_back(quad);
            }
            penX += g.advance * scale;
        }
        top -= lineHeight;
    }
    return quads;
}

}  // namespace engine
