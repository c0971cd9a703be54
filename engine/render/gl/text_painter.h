#pragma once

#include <string>
#include <utility>

#include "engine/math/rect.h"
#include "engine/render/font.h"
#include "engine/render/gl/gpu_cache.h"
#include "engine/render/gl/screen_batch.h"
#include "engine/render/text_layout_cache.h"

namespace engine {
class Outline;
}  // namespace engine

namespace engine::gl {

// Lays strings out in the one font and adds their glyphs to the screen batch, for the texts of
// the interface and those hanging in the world alike.
class TextPainter {
  public:
    TextPainter(GpuCache& cache, ScreenBatch& batch) : cache_(cache), batch_(batch) {}

    // Without a font, texts are skipped.
    void SetFont(Font font) { font_ = std::move(font); }
    bool HasFont() const { return !font_.atlas().empty(); }
    const Font& font() const { return font_; }

    // Laid out (through the text's own cache) at `size` in a box of `area`'s size, in the units
    // of the text, then drawn `scale` pixels to the unit from `area`'s corner on screen. Texts in
    // the world are laid out in world units, so that only a change of their own, not of their
    // distance, lays them out again. An enabled outline draws the string again behind it, offset
    // four ways in its colour. With `shrinkToWidth` a string wider than the box is drawn smaller.
    void Paint(TextLayoutCache& layout, const std::string& text, float size, const Rect& area,
               float scale, TextAnchor alignment, const Color& color, const Outline* outline,
               bool shrinkToWidth = false);

  private:
    void PaintQuads(const std::vector<Font::Quad>& quads, Vector2 origin, float scale,
                    const Color& color);

    GpuCache& cache_;
    ScreenBatch& batch_;
    Font font_;
};

}  // namespace engine::gl
