#include "engine/runtime/frame_renderer.h"

#include <algorithm>

#include "engine/core/startup_profile.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/gl/binding_scope.h"

namespace engine {
namespace {

// Leaves meshObjects out, so that the target cameras' views do not swell it: Compose and
// RenderFiltered set it from the main view alone.
void Add(gl::FrameStats& into, const gl::FrameStats& drawn) {
    into.drawCalls += drawn.drawCalls;
    into.triangles += drawn.triangles;
}

bool FitsPicture(int width, int height) {
    return width >= 1 && height >= 1 && width <= Camera::MaxTargetSize &&
           height <= Camera::MaxTargetSize;
}

// The figures' glyphs: large enough to read on a small window, a sixtieth of a tall one.
float OverlayTextSize(int height) {
    return std::max(14.0f, static_cast<float>(height) / 60.0f);
}

}  // namespace

// The interface painter is built from parts of the scene renderer, so scene_ must stay declared
// before interface_: members are initialised in the order of their declaration.
FrameRenderer::FrameRenderer(std::unique_ptr<gl::GlRenderer> scene)
    : scene_(std::move(scene)), interface_(scene_->cache(), scene_->screen(), scene_->text()) {}

Result<std::unique_ptr<FrameRenderer>> FrameRenderer::Create(bool es, Font font,
                                                             StartupProfile* profile) {
    ProfilePhase shaders(profile, "shaders");
    Result<std::unique_ptr<gl::GlRenderer>> scene = gl::GlRenderer::Create(es, std::move(font));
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
    // The batch's count runs on from the scene, so only the difference belongs to the interface:
    // 100 before and 130 after adds 30.
    stats.triangles += scene_->screen().triangles() - sceneTriangles;
    // Drawn but not counted: the figures it shows are those of the game's own frame.
    PaintOverlay(world.screenWidth(), world.screenHeight());
}

Rect FrameRenderer::OverlayPanel(int width, int height) {
    const float size = OverlayTextSize(height);
    const float h = static_cast<float>(height);
    return {0.0f, 0.875f * h - 6.5f * size, std::min(static_cast<float>(width), 12.0f * size),
            6.5f * size};
}

void FrameRenderer::PaintOverlay(int width, int height) {
    if (overlay_.empty()) {
        return;
    }
    gl::ScreenBatch& screen = scene_->screen();
    const float size = OverlayTextSize(height);
    const Rect panel = OverlayPanel(width, height);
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

const SceneView& FrameRenderer::Prepare(const World& world, RenderAssets* assets,
                                        gl::FrameStats& stats) {
    view_.Recollect(world);
    const SceneView& scene = view_;
    gl::GpuCache& cache = scene_->cache();
    cache.ForgetPictures();
    if (scene.targetCameras.empty()) {
        targets_.clear();
        return scene;
    }
    const gl::BindingScope kept;
    // On the software rasteriser four samples cost as much as the picture again; a small
    // picture on a card goes without.
    const int samples = smoothing_ == Smoothing::Multisampling ? Samples : 0;
    for (const Camera* camera : scene.targetCameras) {
        const std::string& name = camera->targetTexture;
        // The first camera in the scene that names a picture draws it.
        if (cache.Picture(name) != 0) {
            continue;
        }
        const glm::ivec2 size = camera->targetSize;
        if (!FitsPicture(size.x, size.y)) {
            continue;
        }
        gl::RenderTarget& target = targets_[name];
        if ((target.width() != size.x || target.height() != size.y) &&
            !target.Create(size.x, size.y, samples)) {
            // Tried again next frame; until then the interface shows nothing in its place.
            targets_.erase(name);
            continue;
        }
        target.Bind();
        Add(stats, scene_->Render(scene, assets, size.x, size.y, camera,
                                  gl::GlRenderer::Background::CameraAlpha));
        cache.ShowPicture(name, target.Picture());
    }
    std::erase_if(targets_, [&](const auto& named) { return cache.Picture(named.first) == 0; });
    return scene;
}

void FrameRenderer::Compose(const World& world, const SceneView& scene, RenderAssets* assets,
                            int width, int height, const Camera* camera, gl::FrameStats& stats) {
    const gl::FrameStats drawn =
        scene_->Render(scene, assets, width, height, camera, gl::GlRenderer::Background::Opaque);
    Add(stats, drawn);
    stats.meshObjects = drawn.meshObjects;
    AddInterface(world, assets, stats);
}

gl::FrameStats FrameRenderer::Render(const World& world, RenderAssets* assets, int width,
                                     int height, const Camera* camera) {
    gl::FrameStats stats;
    const SceneView& scene = Prepare(world, assets, stats);
    Compose(world, scene, assets, width, height, camera, stats);
    return stats;
}

Result<Bitmap> FrameRenderer::Capture(const World& world, RenderAssets* assets,
                                      const Camera& camera, int width, int height) {
    if (!FitsPicture(width, height)) {
        return Fail("a picture of " + std::to_string(width) + "x" + std::to_string(height) +
                    " pixels: expected a width and a height from 1 to " +
                    std::to_string(Camera::MaxTargetSize));
    }
    const gl::BindingScope kept;
    gl::RenderTarget target;
    if (const Status made = target.Create(width, height, Samples); !made) {
        return Fail(made.error());
    }
    target.Bind();
    // Collected here and not through Prepare, which would forget the pictures listed for the
    // interface. The draw figures are dropped.
    scene_->Render(SceneView::Collect(world), assets, width, height, &camera,
                   gl::GlRenderer::Background::CameraAlpha);
    return target.Read();
}

void FrameRenderer::RenderFiltered(const World& world, const SceneView& scene, RenderAssets* assets,
                                   int width, int height, const gl::RenderTarget* onto,
                                   gl::FrameStats& stats) {
    filter_.Bind();
    const gl::FrameStats drawn =
        scene_->Render(scene, assets, width, height, nullptr, gl::GlRenderer::Background::Opaque);
    Add(stats, drawn);
    stats.meshObjects = drawn.meshObjects;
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
    stats.drawCalls += screen.drawCalls() - drawCalls + filter_.Passes();
    stats.triangles += screen.triangles() - triangles + filter_.Passes();
    AddInterface(world, assets, stats);
}

void FrameRenderer::Warm(int width, int height) {
    const gl::BindingScope kept;
    if (smoothing_ == Smoothing::EdgeFilter) {
        // The cameras' pictures have the filter's buffers' formats: one warm-up serves both.
        if (filter_.Resize(width, height)) {
            filter_.Bind();
            scene_->Warm(width, height);
            gl::RenderTarget::BindScreen();
            filter_.Show();
            scene_->WarmScreen(width, height, true);
        }
    } else if ((smoothed_.width() == width && smoothed_.height() == height) ||
               smoothed_.Create(width, height, Samples)) {
        smoothed_.Bind();
        scene_->Warm(width, height);
        scene_->WarmScreen(width, height, true);
        smoothed_.ShowOnScreen();
    }
}

gl::FrameStats FrameRenderer::RenderToScreen(const World& world, RenderAssets* assets, int width,
                                             int height) {
    gl::FrameStats stats;
    const SceneView& scene = Prepare(world, assets, stats);
    if (smoothing_ == Smoothing::EdgeFilter) {
        if (const Status made = filter_.Resize(width, height); made) {
            RenderFiltered(world, scene, assets, width, height, nullptr, stats);
            return stats;
        }
    } else if ((smoothed_.width() == width && smoothed_.height() == height) ||
               smoothed_.Create(width, height, Samples)) {
        smoothed_.Bind();
        Compose(world, scene, assets, width, height, nullptr, stats);
        smoothed_.ShowOnScreen();
        return stats;
    }
    // Unsmoothed where no buffer could be made (the next size tries again): unsmoothed beats
    // nothing.
    gl::RenderTarget::BindScreen();
    Compose(world, scene, assets, width, height, nullptr, stats);
    return stats;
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
    const SceneView& scene = Prepare(world, assets, drawn);
    if (filtered) {
        RenderFiltered(world, scene, assets, width, height, &target, drawn);
    } else {
        target.Bind();
        Compose(world, scene, assets, width, height, nullptr, drawn);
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
