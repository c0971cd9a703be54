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

gl::FrameStats FrameRenderer::RenderToScreen(const World& world, RenderAssets* assets, int width,
                                             int height, int screenSamples) {
    if (screenSamples > 0) {
        gl::RenderTarget::BindScreen();
        return Render(world, assets, width, height);
    }
    if (smoothed_.width() != width || smoothed_.height() != height) {
        if (const Status made = smoothed_.Create(width, height, Samples); !made) {
            // Unsmoothed beats nothing; the next size tries again.
            gl::RenderTarget::BindScreen();
            return Render(world, assets, width, height);
        }
    }
    smoothed_.Bind();
    const gl::FrameStats stats = Render(world, assets, width, height);
    smoothed_.ShowOnScreen();
    return stats;
}

Result<Bitmap> FrameRenderer::RenderPicture(const World& world, RenderAssets* assets, int width,
                                            int height, gl::FrameStats* stats) {
    gl::RenderTarget target;
    if (const Status made = target.Create(width, height, Samples); !made) {
        return Fail(made.error());
    }
    target.Bind();
    const gl::FrameStats drawn = Render(world, assets, width, height);
    if (stats != nullptr) {
        *stats = drawn;
    }
    Bitmap picture = target.Read();
    gl::RenderTarget::BindScreen();
    picture.MakeOpaque();
    return picture;
}

}  // namespace engine
