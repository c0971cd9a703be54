#include "engine/render/gl/text_painter.h"

#include "engine/render/outline.h"

namespace engine::gl {

void TextPainter::Paint(TextLayoutCache& layout, const std::string& text, float size,
                        const Rect& area, float scale, TextAnchor alignment, const Color& color,
                        const Outline* outline, bool shrinkToWidth) {
    if (text.empty() || color.a <= 0.0f || !HasFont()) {
        return;
    }
    const std::vector<Font::Quad>& quads =
        layout.Layout(font_, text, size, {area.width, area.height}, alignment, shrinkToWidth);
    batch_.SetTexture(cache_.AlphaTexture(&font_, font_.atlasSize(), font_.atlas()), true);
    TextLayoutCache::Look look;
    look.origin = {area.x, area.y};
    look.scale = scale;
    look.color = color;
    look.depth = batch_.depth();
    if (outline != nullptr && outline->enabled()) {
        look.outlined = true;
        look.outlineColor = outline->effectColor;
        look.outlineColor.a *= color.a;
        // In the text's own units, as its size is: the outline keeps its share of the glyphs
        // on every screen.
        look.outlineOffset = outline->effectDistance * scale;
    }
    if (const std::vector<BatchedVertex>* kept = layout.Painted(look)) {
        batch_.Append(*kept);
        return;
    }
    const std::size_t first = batch_.vertexCount();
    if (look.outlined) {
        const Vector2 d = look.outlineOffset;
        for (const Vector2 o :
             {Vector2(d.x, d.y), Vector2(-d.x, d.y), Vector2(d.x, -d.y), Vector2(-d.x, -d.y)}) {
            PaintQuads(quads, look.origin + o, scale, look.outlineColor);
        }
    }
    PaintQuads(quads, look.origin, scale, color);
    layout.KeepPainted(look, batch_.AddedSince(first));
}

void TextPainter::PaintQuads(const std::vector<Font::Quad>& quads, Vector2 origin, float scale,
                             const Color& color) {
    for (const Font::Quad& q : quads) {
        const float x0 = origin.x + q.screen.x * scale;
        const float y0 = origin.y + q.screen.y * scale;
        const float x1 = x0 + q.screen.width * scale;
        const float y1 = y0 + q.screen.height * scale;
        // The bottom corners take uvMax.y and the top ones uvMin.y, as v grows downwards in the
        // glyph's atlas rectangle.
        batch_.Quad(
            {{x0, y0}, {q.uvMin.x, q.uvMax.y}, color}, {{x1, y0}, {q.uvMax.x, q.uvMax.y}, color},
            {{x1, y1}, {q.uvMax.x, q.uvMin.y}, color}, {{x0, y1}, {q.uvMin.x, q.uvMin.y}, color});
    }
}

}  // namespace engine::gl
