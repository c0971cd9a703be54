#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/result.h"
#include "engine/core/startup_profile.h"
#include "engine/render/bitmap.h"
#include "engine/render/gl/edge_filter.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/render_target.h"
#include "engine/render/scene_view.h"
#include "engine/render/text_layout_cache.h"
#include "engine/ui/ui_painter.h"

namespace engine {

class Camera;
class RenderAssets;
class World;

// What the player sees in one picture: the scene through the renderer, then the interface over
// it. The window and the screenshot draw through this. Each frame first draws the pictures of
// the enabled cameras with a target texture (into buffers kept by name, made anew when their
// size changes and dropped when no camera names them any more), so the interface can show them.
class FrameRenderer {
  public:
    // How edges are smoothed: by samples per pixel where a GPU makes them cheap, by a filter
    // over the finished scene on a software rasteriser, where four samples double the frame.
    enum class Smoothing { Multisampling, EdgeFilter };

    // With a context current and its functions loaded. `es` picks the GLSL ES dialect; an empty
    // font draws no texts. The shaders' build is timed into `profile`, given rather than found
    // in the world: a window makes its renderer while another thread still builds the world.
    static Result<std::unique_ptr<FrameRenderer>> Create(bool es, Font font,
                                                         StartupProfile* profile = nullptr);

    // Into whatever framebuffer is bound, through `camera`, or the main camera when null.
    gl::FrameStats Render(const World& world, RenderAssets* assets, int width, int height,
                          const Camera* camera = nullptr);
    // Onto the window's framebuffer (which has no samples of its own), smoothed: drawn
    // multisampled offscreen and resolved, or edge-filtered.
    gl::FrameStats RenderToScreen(const World& world, RenderAssets* assets, int width, int height);
    // What the player sees, smoothed as the window shows it and opaque, as a screen has no
    // alpha; fails when the offscreen buffer cannot be made.
    Result<Bitmap> RenderPicture(const World& world, RenderAssets* assets, int width, int height,
                                 gl::FrameStats* stats = nullptr);

    // Every program in every state a frame on a window of this size draws with (the pictures
    // of cameras, the scene, the smoothing, the interface), drawn a few pixels large offscreen
    // and onto the window's back buffer, which the next frame covers whole: a driver that
    // builds its code at the first draw in a state does so now, while the content still loads,
    // and the first frame shown builds nothing. The buffers for the smoothing are made at this
    // size. The bound framebuffer and the viewport stay as they were.
    void Warm(int width, int height);
    // The font is baked with the content, which may come after the renderer is made.
    void SetFont(Font font) { scene_->text().SetFont(std::move(font)); }

    // What `camera` sees now, as CameraCapture gives it: smoothed by samples, its background's
    // alpha kept. The bound framebuffer and the viewport stay as they were.
    Result<Bitmap> Capture(const World& world, RenderAssets* assets, const Camera& camera,
                           int width, int height);

    Smoothing smoothing() const { return smoothing_; }
    // Chosen by the renderer at creation; either works on any context. Cameras' pictures are
    // made anew with the samples it takes.
    void SetSmoothing(Smoothing smoothing) {
        smoothing_ = smoothing;
        targets_.clear();
    }

    // A few lines over everything else, on a dark panel: the frame's own figures. Empty for none.
    void SetOverlay(std::string text) { overlay_ = std::move(text); }
    // Where that panel lies on a screen of this size: at the left edge, its top an eighth of the
    // height down. The level's and the store's top bands end above that on every screen from
    // 9:21 to 21:9, and under it lies the sky or the room, never a button or a count.
    static Rect OverlayPanel(int width, int height);

    // Samples per pixel of the smoothed frame, where the driver offers as many.
    static constexpr int Samples = 4;

  private:
    explicit FrameRenderer(std::unique_ptr<gl::GlRenderer> scene);

    // The frame's one walk of the scene, and the pictures of its target cameras drawn and
    // listed in the GPU cache for the interface; counts their draws into `stats`. The bound
    // framebuffer and the viewport stay as they were.
    const SceneView& Prepare(const World& world, RenderAssets* assets, gl::FrameStats& stats);
    // The scene into whatever framebuffer is bound, then the interface; adds to `stats`.
    void Compose(const World& world, const SceneView& scene, RenderAssets* assets, int width,
                 int height, const Camera* camera, gl::FrameStats& stats);
    void AddInterface(const World& world, RenderAssets* assets, gl::FrameStats& stats);
    void PaintOverlay(int width, int height);
    // The scene through the filter onto `onto` (the window's framebuffer when null), then the
    // interface; the filter's buffers must have the frame's size.
    void RenderFiltered(const World& world, const SceneView& scene, RenderAssets* assets, int width,
                        int height, const gl::RenderTarget* onto, gl::FrameStats& stats);

    std::unique_ptr<gl::GlRenderer> scene_;
    UiPainter interface_;
    gl::RenderTarget smoothed_;
    gl::EdgeFilter filter_;
    Smoothing smoothing_ = Smoothing::Multisampling;
    std::string overlay_;
    TextLayoutCache overlayLayout_;
    // Cameras' pictures by their target texture's name.
    std::unordered_map<std::string, gl::RenderTarget> targets_;
    // What the frame draws, walked anew each frame into the lists of the last.
    SceneView view_;
};

}  // namespace engine
