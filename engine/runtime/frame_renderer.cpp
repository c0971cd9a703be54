#include "engine/runtime/frame_renderer.h"

#include <algorithm>

#include "engine/core/startup_profile.h"
#include "engine/core/world.h"

namespace engine {

FrameRenderer::FrameRenderer(std::unique_ptr<gl::GlRenderer> scene)
    : scene_(std::move(scene)), interface_(scene_->cache(), scene_->screen(), scene_->text()) {}

Result<std::unique_ptr<FrameRenderer>> FrameRenderer::Create(bool es, const std::string& fontPath) {
    ProfilePhase shaders("shaders");
    Result<std::unique_ptr<gl::GlRenderer>> scene = gl::GlRenderer::Create(es, fontPath);
    if (!scene) {
        return Fail(scene.error());
    }
    std::unique_ptr<FrameRenderer> frame(new FrameRenderer(std::move(*scene)));
    if (Status filter = frame->filter_.Init(es ? "#version 300 es" : "#version 330 core");
        !filter) {
        return Fail(filter.error());
    }
    frame->smoothing_ = gl::IsSoftwareRenderer() ? Smoothing::EdgeFilter : Smoothing::Multisampling;
    return frame;
}

void FrameRenderer::AddInterface(const World& world, RenderAssets* assets, gl::FrameStats& stats) {
    // The interface adds to the screen batch the scene left begun, whose count goes on.
    const int sceneTriangles = scene_->screen().triangles();
    stats.drawCalls += interface_.Paint(world, assets);
    stats.triangles += scene_->screen().triangles() - sceneTriangles;
    // Drawn but not counted: the figures it shows are those of the game's own frame.
    PaintOverlay(world.screenWidth(), world.screenHeight());
}

void FrameRenderer::PaintOverlay(int width, int height) {
    if (overlay_.empty()) {
        return;
    }
    gl::ScreenBatch& screen = scene_->screen();
    const float size = std::max(14.0f, static_cast<float>(height) / 60.0f);
    const Rect panel{0.0f, static_cast<float>(height) - 6.5f * size,
                     std::min(static_cast<float>(width), 12.0f * size), 6.5f * size};
    const Color shade{0.0f, 0.0f, 0.0f, 0.6f};
    screen.SetTexture(scene_->cache().White(), false);
    screen.Quad({{panel.x, panel.y}, {0.0f, 0.0f}, shade},
                {{panel.x + panel.width, panel.y}, {1.0f, 0.0f}, shade},
                {{panel.x + panel.width, panel.y + panel.height}, {1.0f, 1.0f}, shade},
                {{panel.x, panel.y + panel.height}, {0.0f, 1.0f}, shade});
    const Rect text{panel.x + 0.5f * size, panel.y, panel.width - size, panel.height - 0.5f * size};
    scene_->text().Paint(overlayLayout_, overlay_, size, text, 1.0f, TextAnchor::UpperLeft,
                         {1.0f, 1.0f, 0.8f, 1.0f}, nullptr);
    screen.Flush();
}

gl::FrameStats FrameRenderer::Render(const World& world, RenderAssets* assets, int width,
                                     int height, const Camera* camera) {
    gl::FrameStats stats = scene_->Render(world, assets, width, height, camera);
    AddInterface(world, assets, stats);
    return stats;
}

gl::FrameStats FrameRenderer::RenderFiltered(const World& world, RenderAssets* assets, int width,
                                             int height, const gl::RenderTarget* onto) {
    filter_.Bind();
    gl::FrameStats stats = scene_->Render(world, assets, width, height);
    // The texts and sprites in the world are drawn before the filter, where the scene's depth
    // can hide them; the interface is drawn after it and stays as sharp as its font.
    gl::ScreenBatch& screen = scene_->screen();
    const int drawCalls = screen.drawCalls();
    const int triangles = screen.triangles();
    screen.Flush();
    if (onto != nullptr) {
        onto->Bind();
    } else {
        gl::RenderTarget::BindScreen();
    }
    filter_.Show();
    stats.drawCalls += screen.drawCalls() - drawCalls + 1;
    stats.triangles += screen.triangles() - triangles + 1;
    AddInterface(world, assets, stats);
    return stats;
}

gl::FrameStats FrameRenderer::RenderToScreen(const World& world, RenderAssets* assets, int width,
                                             int height, int screenSamples) {
    if (smoothing_ == Smoothing::EdgeFilter) {
        if (const Status made = filter_.Resize(width, height); made) {
            return RenderFiltered(world, assets, width, height, nullptr);
        }
    } else if (screenSamples == 0 &&
               ((smoothed_.width() == width && smoothed_.height() == height) ||
                smoothed_.Create(width, height, Samples))) {
        smoothed_.Bind();
        const gl::FrameStats stats = Render(world, assets, width, height);
        smoothed_.ShowOnScreen();
        return stats;
    }
    // Smoothed by the window, or unsmoothed where no buffer could be made (the next size tries
    // again): unsmoothed beats nothing.
    gl::RenderTarget::BindScreen();
    return Render(world, assets, width, height);
}

Result<Bitmap> FrameRenderer::RenderPicture(const World& world, RenderAssets* assets, int width,
                                            int height, gl::FrameStats* stats) {
    const bool filtered = smoothing_ == Smoothing::EdgeFilter;
    gl::RenderTarget target;
    if (const Status made = target.Create(width, height, filtered ? 0 : Samples); !made) {
        return Fail(made.error());
    }
    if (const Status made = filtered ? filter_.Resize(width, height) : Status{}; !made) {
        return Fail(made.error());
    }
    gl::FrameStats drawn;
    if (filtered) {
        drawn = RenderFiltered(world, assets, width, height, &target);
    } else {
        target.Bind();
        drawn = Render(world, assets, width, height);
    }
    if (stats != nullptr) {
        *stats = drawn;
    }
    Bitmap picture = target.Read();
    gl::RenderTarget::BindScreen();
    picture.MakeOpaque();
    return picture;
}

}  // namespace engine
