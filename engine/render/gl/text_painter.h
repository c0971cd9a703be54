#pragma once

#include <string>

#include "engine/math/rect.h"
#include "engine/render/font.h"
#include "engine/render/gl/gpu_cache.h"
#include "engine/render/gl/screen_batch.h"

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
    Status LoadFont(const std::string& path) { return font_.Load(path); }
    bool HasFont() const { return !font_.atlas().empty(); }

    // An enabled outline draws the string again behind it, offset four ways in its colour.
    void Paint(const std::string& text, float size, const Rect& area, TextAnchor alignment,
               const Color& color, const Outline* outline);

  private:
    void PaintString(const std::string& text, float size, const Rect& area, TextAnchor alignment,
                     const Color& color);

    GpuCache& cache_;
    ScreenBatch& batch_;
    Font font_;
};

}  // namespace engine::gl
