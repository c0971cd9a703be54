#pragma once

#include <string>

#include "engine/render/font.h"
#include "engine/render/gl/gpu_cache.h"
#include "engine/render/gl/screen_batch.h"

namespace engine {
class Camera;
class Engine;
class Image;
class RenderAssets;
class Text;
class Transform;
}  // namespace engine

namespace engine::gl {

// Draws the screen-space canvases over the scene, in the order the hit test uses: canvases by
// sorting order, then depth first through the tree, later on top.
class UiPainter {
  public:
    UiPainter(GpuCache& cache, ScreenBatch& batch) : cache_(cache), batch_(batch) {}

    // The font every text is drawn in. Without one, texts are skipped (and said so once).
    bool LoadFont(const std::string& path, std::string& error) { return font_.Load(path, error); }

    void Paint(const Engine& engine, RenderAssets* assets);
    // World-space texts and sprites, projected through the camera onto a width x height screen.
    void PaintWorld(const Engine& engine, const Camera& camera, RenderAssets* assets, int width,
                    int height);

  private:
    void PaintTree(Transform* t, RenderAssets* assets);
    void PaintImage(const Image& image, RenderAssets* assets);
    void PaintText(const Text& text);
    void PaintGlyphs(const Text& text, const Vector2& offset, const Color& color);
    void PaintString(const std::string& text, float size, const Rect& area, TextAnchor alignment,
                     const Color& color);

    GpuCache& cache_;
    ScreenBatch& batch_;
    Font font_;
};

}  // namespace engine::gl
