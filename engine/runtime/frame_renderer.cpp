#include "engine/runtime/frame_renderer.h"

#include "engine/core/startup_profile.h"

namespace engine {

FrameRenderer::FrameRenderer(std::unique_ptr<gl::GlRenderer> scene)
    : scene_(std::move(scene)), interface_(scene_->cache(), scene_->screen(), scene_->text()) {}

Result<std::unique_ptr<FrameRenderer>> FrameRenderer::Create(bool es, const std::string& fontPath) {
    ProfilePhase shaders("shaders");
    Result<std::unique_ptr<gl::GlRenderer>> scene = gl::GlRenderer::Create(es, fontPath);
    if (!scene) {
        return Fail(scene.error());
    }
    return std::unique_ptr<FrameRenderer>(new FrameRenderer(std::move(*scene)));
}

gl::FrameStats FrameRenderer::Render(const World& world, RenderAssets* assets, int width,
                                     int height, const Camera* camera) {
    gl::FrameStats stats = scene_->Render(world, assets, width, height, camera);
    // The interface adds to the screen batch the scene left begun, whose count goes on.
    const int sceneTriangles = scene_->screen().triangles();
    stats.drawCalls += interface_.Paint(world, assets);
    stats.triangles += scene_->screen().triangles() - sceneTriangles;
    return stats;
}

}  // namespace engine
