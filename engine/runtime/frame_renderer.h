#pragma once

#include <memory>
#include <string>

#include "engine/core/result.h"
#include "engine/render/bitmap.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/render_target.h"
#include "engine/ui/ui_painter.h"

namespace engine {

class Camera;
class RenderAssets;
class World;

// What the player sees in one picture: the scene through the renderer, then the interface over
// it. The window and the screenshot draw through this.
class FrameRenderer {
  public:
    // With a context current and its functions loaded. `es` picks the GLSL ES dialect.
    static Result<std::unique_ptr<FrameRenderer>> Create(bool es, const std::string& fontPath);

    // Into whatever framebuffer is bound, through `camera`, or the main camera when null.
    gl::FrameStats Render(const World& world, RenderAssets* assets, int width, int height,
                          const Camera* camera = nullptr);
    // Onto the window's framebuffer, smoothed: a window without multisampling of its own
    // (`screenSamples` 0) gets the frame drawn multisampled offscreen and resolved onto it.
    gl::FrameStats RenderToScreen(const World& world, RenderAssets* assets, int width, int height,
                                  int screenSamples);
    // What the player sees, smoothed as the window shows it and opaque, as a screen has no
    // alpha; fails when the offscreen buffer cannot be made.
    Result<Bitmap> RenderPicture(const World& world, RenderAssets* assets, int width, int height,
                                 gl::FrameStats* stats = nullptr);

    // Samples per pixel of the smoothed frame, where the driver offers as many.
    static constexpr int Samples = 4;

  private:
    explicit FrameRenderer(std::unique_ptr<gl::GlRenderer> scene);

    std::unique_ptr<gl::GlRenderer> scene_;
    UiPainter interface_;
    gl::RenderTarget smoothed_;
};

}  // namespace engine
