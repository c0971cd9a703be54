#pragma once

#include <string>

#include "engine/core/result.h"
#include "engine/render/gl/gl_api.h"

namespace engine {
class Bitmap;
}

namespace engine::gl {

// An offscreen colour and depth buffer to draw into and read back: screenshots, pictures the
// game makes of its own objects, and the smoothed frame of a window whose context has no
// multisampling of its own. With samples, edges are smoothed: each pixel keeps that many
// coverage samples, which are averaged (resolved) when the picture is read or shown.
class RenderTarget {
  public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // samples 0 keeps one per pixel; more than the driver offers is lowered to its maximum.
    Status Create(int width, int height, int samples = 0);
    void Bind() const;
    static void BindScreen();
    // What was drawn, top row first.
    Bitmap Read() const;
    // Resolves what was drawn onto the window's own framebuffer, pixel for pixel.
    void ShowOnScreen() const;
    // What was drawn as a texture to draw with (its bottom row at v 0), the samples resolved
    // into it; leaves the framebuffer bindings changed.
    GLuint Picture() const;

    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }

  private:
    // Where the picture can be read: the multisampled buffer resolved, or the buffer itself.
    GLuint Resolved() const;
    void Release();

    GLuint framebuffer_ = 0;
    // A renderbuffer with samples, else the texture itself.
    GLuint colour_ = 0;
    GLuint depth_ = 0;
    GLuint resolveFramebuffer_ = 0;
    // A texture: where the samples are resolved to.
    GLuint resolveColour_ = 0;
    int width_ = 0;
    int height_ = 0;
    int samples_ = 0;
};

}  // namespace engine::gl
