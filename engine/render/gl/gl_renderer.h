#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/result.h"

#include "engine/render/gl/gpu_cache.h"
#include "engine/render/gl/lit_program.h"
#include "engine/render/gl/screen_batch.h"
#include "engine/render/gl/shader_program.h"
#include "engine/render/gl/text_painter.h"
#include "engine/render/gl/world_painter.h"
#include "engine/render/scene_batches.h"
#include "engine/render/scene_view.h"

namespace engine {
class Camera;
class Light;
class RenderAssets;
class World;
}  // namespace engine

namespace engine::gl {

struct FrameStats {
    int drawCalls = 0;
    long long triangles = 0;
    int meshObjects = 0;
};

// Draws what the scene holds through the current GL context: opaque mesh renderers (batched by
// mesh and material, instanced), the main camera's sky behind them, transparent ones, then the
// texts and sprites in the world.
// It reads the scene and never changes it. It leaves the screen batch begun, so that what is
// drawn over the scene (the interface) can add to it.
class GlRenderer {
  public:
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;
    ~GlRenderer();

    // With a context current and its functions loaded. `es` picks the GLSL ES dialect.
    // An empty font draws no texts.
    static Result<std::unique_ptr<GlRenderer>> Create(bool es, Font font);

    // What the cleared buffer's alpha is: the screen is opaque; a camera's own picture keeps
    // its background's alpha, and with none it also has no sky.
    enum class Background { Opaque, CameraAlpha };

    // Into whatever framebuffer is bound (the screen, or a RenderTarget for a picture), sized
    // width x height pixels, through `camera`, or the main camera when null.
    FrameStats Render(const World& world, RenderAssets* assets, int width, int height,
                      const Camera* camera = nullptr);
    // The same from a scene collected once for every camera of the frame; `camera` sees what
    // its culling mask lets it.
    FrameStats Render(const SceneView& scene, RenderAssets* assets, int width, int height,
                      const Camera* camera, Background background);

    // A few pixels through each program in each state Render draws with, into whatever
    // framebuffer is bound, so that a driver that builds a program's code for the state of a draw
    // (Mesa's software rasteriser does, at the draw) has built all of it before a frame waits for
    // it. Leaves the state as Render does; what it drew is for the next clear to wipe.
    void Warm(int width, int height);
    // The screen batch's quads with every kind of texture the texts and sprites show, and the
    // cameras' pictures too where `pictures` (the interface shows them), in the blend and depth
    // state set now; flushed.
    void WarmScreen(int width, int height, bool pictures);

    GpuCache& cache() { return cache_; }
    ScreenBatch& screen() { return screen_; }
    TextPainter& text() { return text_; }

  private:
    GlRenderer();

    void DrawSky(const Camera* camera, int width, int height, bool transparent);
    void SetUpLighting(const Light* light, const Camera& camera, int width, int height);
    void DrawMeshes(const std::vector<MeshBatch>& batches, bool transparent, RenderAssets& assets,
                    FrameStats& stats);
    // A quad of a couple of pixels in the middle, added to the screen batch.
    void WarmQuad(GLuint texture, bool alphaOnly, int width, int height);

    GpuCache cache_;
    // Plain colours and textured surfaces.
    LitProgram plain_;
    LitProgram textured_;
    ScreenBatch screen_;
    TextPainter text_;
    WorldPainter world_;
    // What a camera with a culling mask sees, kept so that its lists keep their room.
    SceneView seen_;
    // The places of one call's batches in a row, kept for their room too.
    std::vector<MeshInstance> instances_;
    // The draw list, gathered anew for each camera into the arrays of the last.
    SceneBatches batches_;
};

}  // namespace engine::gl
