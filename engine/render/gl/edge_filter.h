#pragma once

#include <string>

#include "engine/core/result.h"
#include "engine/render/gl/gl_api.h"
#include "engine/render/gl/shader_program.h"

namespace engine::gl {

// Smooth edges at the cost of a full-screen copy and a pass over the pixels on edges: the frame is
// drawn with one sample per pixel into a texture of its own, then filtered onto the framebuffer
// it is shown from, whose depth buffer holds the marks between the two. On a software rasteriser
// this costs a fraction of what four samples per pixel do. Frames with fine pixels take one
// lighter pass instead (see Fine).
class EdgeFilter {
  public:
    EdgeFilter() = default;
    ~EdgeFilter();
    EdgeFilter(const EdgeFilter&) = delete;
    EdgeFilter& operator=(const EdgeFilter&) = delete;

    // With a context current; `versionLine` as for ShaderProgram.
    Status Init(const std::string& versionLine);
    // Makes the frame's buffers anew when the size changed; fails when they cannot be made.
    Status Resize(int width, int height);
    // Where the frame is drawn.
    void Bind() const;
    // The frame, smoothed, onto whatever framebuffer is bound (its depth may be overwritten);
    // blending is left on and the depth test off for what is drawn over it.
    void Show() const;

    // Draw calls (each one triangle) that Show makes at the present size.
    int Passes() const;

    // Frames whose shorter side has at least this many pixels have stairs too fine for the
    // two passes to be worth their cost: one lighter pass softens them.
    static constexpr int FineShortSide = 900;
    static bool Fine(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

  private:
    void Release();
    // Leaves the state that Show promises.
    static void Finish();

    ShaderProgram mark_;
    ShaderProgram blend_;
    ShaderProgram soften_;
    GLint texel_ = -1;
    GLuint emptyVertices_ = 0;
    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    GLuint depth_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine::gl
