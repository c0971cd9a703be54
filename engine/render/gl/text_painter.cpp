#include "engine/render/gl/text_painter.h"

#include "engine/render/outline.h"

namespace engine::gl {

void TextPainter::Paint(const std::string& text, float size, const Rect& area, TextAnchor alignment,
                        const Color& color, const Outline* outline) {
    if (text.empty() || color.a <= 0.0f || !HasFont()) {
        return;
    }
    batch_.SetTexture(cache_.AlphaTexture(&font_, font_.atlasSize(), font_.atlas()), true);
    if (outline != nullptr && outline->enabled()) {
        Color shadow = outline->effectColor;
        shadow.a *= color.a;
        const Vector2 d = outline->effectDistance;
        for (const Vector2 o :
             {Vector2(d.x, d.y), Vector2(-d.x, d.y), Vector2(d.x, -d.y), Vector2(-d.x, -d.y)}) {
            PaintString(text, size, {area.x + o.x, area.y + o.y, area.width, area.height},
                        alignment, shadow);
        }
    }
    PaintString(text, size, area, alignment, color);
}

void TextPainter::PaintString(const std::string& text, float size, const Rect& area,
                              TextAnchor alignment, const Color& color) {
    for (const Font::Quad& q : font_.Layout(text, size, area, alignment)) {
        const Rect& s = q.screen;
        batch_.Quad({{s.x, s.y}, {q.uvMin.x, q.uvMax.y}, color},
                    {{s.x + s.width, s.y}, {q.uvMax.x, q.uvMax.y}, color},
                    {{s.x + s.width, s.y + s.height}, {q.uvMax.x, q.uvMin.y}, color},
                    {{s.x, s.y + s.height}, {q.uvMin.x, q.uvMin.y}, color});
    }
}

}  // namespace engine::gl
