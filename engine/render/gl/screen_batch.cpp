/*
 * Gathers triangles in a vector and sends them to GL in one draw for each run that shares a
 * texture and alpha mode. Init builds the program and the vertex layout once. A frame then starts
 * with Begin, goes on with textures, depths and shapes in any number, and ends with the caller's
 * Flush, since the last run has no texture change after it to draw it.
 */
#include "engine/render/gl/screen_batch.h"

#include <cstddef>

#include "engine/render/gl/shaders.h"

namespace engine::gl {

ScreenBatch::~ScreenBatch() {
    if (vertexArray_ != 0) {
        glDeleteVertexArrays(1, &vertexArray_);
        glDeleteBuffers(1, &buffer_);
    }
}

Status ScreenBatch::Init(const std::string& versionLine) {
    if (Status built = program_.Build(versionLine, shaders::ScreenVertex, shaders::ScreenFragment);
        !built) {
        return built;
    }
    screenSize_ = program_.Uniform("uScreenSize");
    alphaOnly_ = program_.Uniform("uAlphaOnly");
    program_.Use();
    glUniform1i(program_.Uniform("uTexture"), 0);

    // The vertex array records the attribute formats and the buffer each one reads, so Flush only
    // has to bind it. Locations 0 to 3 match the layout in shaders::ScreenVertex.
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto stride = static_cast<GLsizei>(sizeof(BatchedVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchedVertex, vertex.position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchedVertex, vertex.uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchedVertex, vertex.color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchedVertex, depth)));
    glBindVertexArray(0);
    return {};
}

void ScreenBatch::Begin(int width, int height) {
    program_.Use();
    const float size[2] = {static_cast<float>(width), static_cast<float>(height)};
    glUniform2fv(screenSize_, 1, size);
    drawCalls_ = 0;
    triangles_ = 0;
    texture_ = 0;
    depth_ = 0.0f;
    // Vertices still waiting from before are dropped, not drawn.
    vertices_.clear();
}

void ScreenBatch::SetTexture(GLuint texture, bool alphaOnly) {
    if (texture == texture_ && alphaOnly == textureAlphaOnly_) {
        return;
    }
    // The waiting triangles belong to the old texture, so they are drawn before it is replaced.
    Flush();
    texture_ = texture;
    textureAlphaOnly_ = alphaOnly;
}

void ScreenBatch::Quad(const Vertex& bottomLeft, const Vertex& bottomRight, const Vertex& topRight,
                       const Vertex& topLeft) {
    // Grown once for the six corners: texts add thousands of quads a frame.
    const std::size_t at = vertices_.size();
    // May move the storage, so the pointer is taken afterwards.
    vertices_.resize(at + 6);
    BatchedVertex* v = vertices_.data() + at;
    // Two triangles sharing the diagonal from bottom left to top right, both keeping the winding
    // of the corners passed in.
    v[0] = {bottomLeft, depth_};
    v[1] = {bottomRight, depth_};
    v[2] = {topRight, depth_};
    v[3] = {bottomLeft, depth_};
    v[4] = {topRight, depth_};
    v[5] = {topLeft, depth_};
}

void ScreenBatch::Triangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    vertices_.push_back({a, depth_});
    vertices_.push_back({b, depth_});
    vertices_.push_back({c, depth_});
}

void ScreenBatch::Flush() {
    if (vertices_.empty()) {
        return;
    }
    // Other programs may have been used since Begin, and the uniform below goes to the current
    // one.
    program_.Use();
    glUniform1i(alphaOnly_, textureAlphaOnly_ ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Gives the buffer a fresh store each time, so the driver need not wait for an earlier draw
    // still reading the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(BatchedVertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    // Without an index buffer three vertices make one triangle: a single quad adds 6 vertices and
    // counts as 2.
    triangles_ += static_cast<int>(vertices_.size() / 3);
    vertices_.clear();
    ++drawCalls_;
}

}  // namespace engine::gl
