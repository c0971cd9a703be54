#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/result.h"
#include "engine/math/types.h"
#include "engine/render/gl/gl_api.h"
#include "engine/render/gl/shader_program.h"
#include "engine/render/screen_vertex.h"

namespace engine::gl {

// Screen-space triangles in pixels (bottom-left origin), gathered while their texture stays the
// same and drawn in one call when it changes, so a whole interface costs a handful of draws.
// Each triangle keeps the depth set when it was added, so that things in the world drawn flat
// on the screen can still be hidden by the scene in front of them when the depth test is on.
class ScreenBatch {
  public:
    using Vertex = ScreenVertex;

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
    // What was added since the batch held `from` vertices (nothing is drawn in between as long as
    // the texture stays), to be added again as it is by Append: a caller that adds the same
    // triangles frame after frame keeps them instead of working them out anew.
    std::size_t vertexCount() const { return vertices_.size(); }
    std::span<const BatchedVertex> AddedSince(std::size_t from) const {
        return std::span<const BatchedVertex>(vertices_).subspan(from);
    }
    void Append(std::span<const BatchedVertex> vertices) {
        vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    }
    void Flush();

    int drawCalls() const { return drawCalls_; }
    float depth() const { return depth_; }
    int triangles() const { return triangles_; }

  private:
    ShaderProgram program_;
    GLuint vertexArray_ = 0;
    GLuint buffer_ = 0;
    GLint screenSize_ = -1;
    GLint alphaOnly_ = -1;
    GLuint texture_ = 0;
    bool textureAlphaOnly_ = false;
    float depth_ = 0.0f;
    std::vector<BatchedVertex> vertices_;
    int drawCalls_ = 0;
    int triangles_ = 0;
};

}  // namespace engine::gl
