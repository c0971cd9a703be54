#pragma once

#include "engine/render/gl/gpu_cache.h"
#include "engine/render/gl/screen_batch.h"
#include "engine/render/gl/text_painter.h"

namespace engine {
class Camera;
class RenderAssets;
struct SceneView;
}  // namespace engine

namespace engine::gl {

// World-space texts and sprites, projected through the camera onto the screen, the farthest
// first. They are tested against the scene's depth at their place, and overlays, drawn last, are
// not. The fog thins them out by the depth of their place.
class WorldPainter {
  public:
    WorldPainter(GpuCache& cache, ScreenBatch& batch, TextPainter& text)
        : cache_(cache), batch_(batch), text_(text) {}

    void Paint(const SceneView& scene, const Camera& camera, RenderAssets* assets, int width,
               int height);
    // The state the items that the scene can hide are drawn in: depth-tested, not writing it.
    static void TestDepth();

  private:
    GpuCache& cache_;
    ScreenBatch& batch_;
    TextPainter& text_;
};

}  // namespace engine::gl
