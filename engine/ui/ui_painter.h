#pragma once

#include <vector>

#include "engine/math/rect.h"
#include "engine/render/gl/gpu_cache.h"
#include "engine/render/gl/screen_batch.h"
#include "engine/render/gl/text_painter.h"
#include "engine/ui/ui_tree.h"

namespace engine {

class Image;
class Outline;
class RawImage;
class RenderAssets;
class Text;
class World;

// Draws the screen-space canvases over the scene, in the order the hit test uses: canvases by
// sorting order, then depth first through the tree, later on top. The interface hands the
// renderer's screen batch its triangles; the renderer knows nothing of the interface. The
// pictures cameras drew this frame come through the GPU cache, by name. The keyboard's focus
// (UiSystem::focusShown) is framed over its canvas.
class UiPainter {
  public:
    UiPainter(gl::GpuCache& cache, gl::ScreenBatch& batch, gl::TextPainter& text)
        : cache_(cache), batch_(batch), text_(text) {}

    // Into the batch begun for the screen; the draw calls it took.
    int Paint(const World& world, RenderAssets* assets);
    // The same without drawing what is left in the batch: the CPU side of the interface's frame.
    // A change of texture on the way still draws what came before it.
    void AddToBatch(const World& world, RenderAssets* assets);

  private:
    // An element's Transform's world scale, and that of its canvas: pixels to the canvas's unit.
    struct Scales {
        Vector2 world;
        float canvas;
    };

    // `rect` is the element's laid-out rectangle; gives the rectangle it was drawn in.
    Rect PaintElement(const UiTree::Element& element, const Rect& rect, const Scales& scales,
                      RenderAssets* assets);
    // Round the keyboard's focus, drawn where the button lies on screen.
    void PaintFocusFrame(const Rect& around, float canvasScale);
    void PaintImage(const Image& image, const Rect& r, RenderAssets* assets);
    void PaintRawImage(const RawImage& image, const Rect& r);
    void PaintText(Text& text, const Outline* outline, const Rect& rect, const Rect& drawn,
                   const Scales& scales);

    gl::GpuCache& cache_;
    gl::ScreenBatch& batch_;
    gl::TextPainter& text_;
    UiTree tree_;
    // Each element's laid-out rectangle and world scale this frame, by its index in the tree.
    std::vector<Rect> rects_;
    std::vector<Vector2> scales_;
};

}  // namespace engine
