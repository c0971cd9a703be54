#pragma once

#include <memory>
#include <string>

#include "engine/render/gl/gpu_cache.h"
#include "engine/render/gl/screen_batch.h"
#include "engine/render/gl/shader_program.h"
#include "engine/render/gl/ui_painter.h"
#include "engine/render/scene_batches.h"

namespace engine {
class Camera;
class Engine;
class RenderAssets;
}  // namespace engine

namespace engine::gl {

struct FrameStats {
    int drawCalls = 0;
    int meshObjects = 0;
};

// Draws what the scene holds through the current GL context: the main camera's sky and mesh
// renderers (batched by mesh and material, instanced), then the interface. It reads the scene
// and never changes it.
class GlRenderer {
  public:
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;
    ~GlRenderer();

    // With a context current and its functions loaded. `es` picks the GLSL ES dialect.
    static std::unique_ptr<GlRenderer> Create(bool es, const std::string& fontPath,
                                              std::string& error);

    // Into whatever framebuffer is bound (the screen, or a RenderTarget for a picture), sized
    // width x height pixels, through `camera`, or the main camera when null.
    FrameStats Render(const Engine& engine, RenderAssets* assets, int width, int height,
                      const Camera* camera = nullptr);

  private:
    GlRenderer();

    void DrawSky(const Camera* camera, int width, int height);
    void DrawMeshes(const SceneBatches& batches, const Camera& camera, RenderAssets& assets,
                    int width, int height, FrameStats& stats);

    GpuCache cache_;
    ShaderProgram lit_;
    ScreenBatch screen_;
    UiPainter painter_;
    struct Uniforms {
        GLint viewProjection, texTransform, color, lightDirection, lightColor, ambient, unlit,
            cameraPosition, fog, fogColor;
    } uniforms_{};
};

}  // namespace engine::gl
