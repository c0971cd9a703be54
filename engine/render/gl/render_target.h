#pragma once

#include <string>

#include "engine/core/result.h"
#include "engine/render/gl/gl_api.h"

namespace engine {
class Bitmap;
}

namespace engine::gl {

// An offscreen colour and depth buffer to draw into and read back: screenshots, and pictures
// the game makes of its own objects.
class RenderTarget {
  public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    Status Create(int width, int height);
    void Bind() const;
    static void BindScreen();
    // What was drawn, top row first.
    Bitmap Read() const;

    int width() const { return width_; }
    int height() const { return height_; }

  private:
    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    GLuint depth_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine::gl
