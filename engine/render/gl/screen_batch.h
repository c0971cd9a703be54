#pragma once

#include <vector>

#include "engine/core/result.h"
#include "engine/math/types.h"
#include "engine/render/gl/gl_api.h"
#include "engine/render/gl/shader_program.h"

namespace engine::gl {

// Screen-space triangles in pixels (bottom-left origin), gathered while their texture stays the
// same and drawn in one call when it changes, so a whole interface costs a handful of draws.
// Each triangle keeps the depth set when it was added, so that things in the world drawn flat
// on the screen can still be hidden by the scene in front of them when the depth test is on.
class ScreenBatch {
  public:
    struct Vertex {
        Vector2 position;
        Vector2 uv;
        Color color;
    };

    ScreenBatch() = default;
    ~ScreenBatch();
    ScreenBatch(const ScreenBatch&) = delete;
    ScreenBatch& operator=(const ScreenBatch&) = delete;

    Status Init(const std::string& versionLine);
    void Begin(int width, int height);
    void SetTexture(GLuint texture, bool alphaOnly);
    // In normalised device coordinates (-1 near, 1 far); Begin sets 0.
    void SetDepth(float ndcDepth) { depth_ = ndcDepth; }
    // Corners counter-clockwise from the bottom-left.
    void Quad(const Vertex& bottomLeft, const Vertex& bottomRight, const Vertex& topRight,
              const Vertex& topLeft);
    void Triangle(const Vertex& a, const Vertex& b, const Vertex& c);
    void Flush();

    int drawCalls() const { return drawCalls_; }
    int triangles() const { return triangles_; }

  private:
    struct DepthVertex {
        Vertex vertex;
        float depth;
    };

    ShaderProgram program_;
    GLuint vertexArray_ = 0;
    GLuint buffer_ = 0;
    GLint screenSize_ = -1;
    GLint alphaOnly_ = -1;
    GLuint texture_ = 0;
    bool textureAlphaOnly_ = false;
    float depth_ = 0.0f;
    std::vector<DepthVertex> vertices_;
    int drawCalls_ = 0;
    int triangles_ = 0;
};

}  // namespace engine::gl
