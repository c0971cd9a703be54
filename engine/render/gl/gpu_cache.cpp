/*
 * Keeps the GPU's copies of meshes and textures, made when first asked for and deleted with the
 * cache, which therefore needs its context current at both times. Entries are found by the address
 * of the source object, not by its contents, so later calls return what the first one uploaded.
 * Meshes keep their vertices and indices in buffers of their own, while the per-instance data sits
 * in two shared buffers that the renderer refills and aims with PointInstances before each draw.
 */
#include "engine/render/gl/gpu_cache.h"

#include <cstddef>

#include "engine/render/bitmap.h"
#include "engine/render/mesh.h"
#include "engine/render/scene_batches.h"

namespace engine::gl {
namespace {

GLuint Upload(GLint internalFormat, GLenum format, int width, int height, const void* pixels) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows are packed with no padding. At GL's default alignment of 4, a one-channel row 5 pixels
    // wide would be read as 8 bytes and the picture would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE,
                 pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // GL's default minifying filter wants mipmaps, and a texture without them would count as
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    return texture;
}

// The smaller levels below the bound texture's top one, `top` being that level as uploaded.
void UploadMipmaps(const Bitmap& top) {
    GLint index = 0;
    Bitmap level;
    // Each level is made from the one above until both sides are 1: a 4x4 picture adds 2x2 and 1x1
    // and ends with index 2. A 1x1 picture adds none.
    for (const Bitmap* above = &top; above->width() > 1 || above->height() > 1; above = &level) {
        level = above->HalfSize();
        glTexImage2D(GL_TEXTURE_2D, ++index, GL_RGBA8, level.width(), level.height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, level.pixels().data());
    }
    // Tells GL where the chain ends, so it is complete with just the levels uploaded here.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, index);
    // The nearest level, filtered within it: the textures are soft gradients and stripes where
    // blending two levels does not show, and it halves the taps a textured pixel costs on a
    // software rasteriser.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
}

}  // namespace

GpuCache::~GpuCache() {
    for (auto& [mesh, gpu] : meshes_) {
        glDeleteVertexArrays(1, &gpu.vertexArray);
        const GLuint buffers[] = {gpu.vertexBuffer, gpu.indexBuffer};
        glDeleteBuffers(2, buffers);
    }
    // GL ignores the name 0, so a buffer that was never made needs no check.
    glDeleteBuffers(2, instanceBuffers_);
    for (auto& [key, texture] : textures_) {
        glDeleteTextures(1, &texture);
    }
    if (white_ != 0) {
        glDeleteTextures(1, &white_);
    }
}

const GpuMesh& GpuCache::MeshOf(const Mesh& mesh) {
    if (auto it = meshes_.find(&mesh); it != meshes_.end()) {
        return it->second;
    }
    GpuMesh gpu;
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
    glGenVertexArrays(1, &gpu.vertexArray);
    // Bound before the rest because it records the attribute setup and the index buffer that
    // follow.
    glBindVertexArray(gpu.vertexArray);

    glGenBuffers(1, &gpu.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));

    // Per instance, from the frame's instance buffer at each draw: see PointInstances.
    for (GLuint column = 0; column < 5; ++column) {
        // Locations 3 to 7. A divisor of 1 moves them on once per instance, not once per vertex.
        glEnableVertexAttribArray(3 + column);
        glVertexAttribDivisor(3 + column, 1);
    }

    glGenBuffers(1, &gpu.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    // The vertex array is released with its index buffer still bound, since unbinding that first
    // would be recorded in it too.
    glBindVertexArray(0);
    return meshes_.emplace(&mesh, gpu).first->second;
}

GLuint GpuCache::InstanceBuffer(bool transparent) {
    // A reference, so the name generated below is stored for the next call.
    GLuint& buffer = instanceBuffers_[transparent ? 1 : 0];
    if (buffer == 0) {
        glGenBuffers(1, &buffer);
    }
    return buffer;
}

void GpuCache::PointInstances(std::size_t offset) {
    // The four columns of the model matrix, then the tint.
    for (GLuint column = 0; column < 5; ++column) {
        // Needs the mesh's vertex array and the instance buffer bound. Each column is four floats,
        // 16 bytes, so the tint, column 4, is read 64 bytes into the instance.
        glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              reinterpret_cast<const void*>(offset + sizeof(float) * 4 * column));
    }
}

GLuint GpuCache::TextureOf(const Bitmap& bitmap) {
    if (auto it = textures_.find(&bitmap); it != textures_.end()) {
        return it->second;
    }
    // Bitmaps keep the top row first, as pictures do; GL's first row is the bottom one, which
    // is what the meshes' texture coordinates expect.
    Bitmap flipped = bitmap;
    // The flip is done on a copy and leaves the caller's bitmap as it was.
    flipped.FlipVertically();
    const GLuint texture =
        Upload(GL_RGBA8, GL_RGBA, flipped.width(), flipped.height(), flipped.pixels().data());
    UploadMipmaps(flipped);
    textures_.emplace(&bitmap, texture);
    return texture;
}

GLuint GpuCache::AlphaTexture(const void* key, int size, const std::vector<std::uint8_t>& pixels) {
    // Shares its map with TextureOf, so a key must not also be the address of a bitmap drawn as a
    // texture.
    if (auto it = textures_.find(key); it != textures_.end()) {
        return it->second;
    }
    const GLuint texture = Upload(GL_R8, GL_RED, size, size, pixels.data());
    // Replaces the repeat set by Upload, so that filtering at one edge does not pick up pixels
    // from the opposite one.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    textures_.emplace(key, texture);
    return texture;
}

GLuint GpuCache::White() {
    // A single white pixel lets shapes of plain colour, such as the sky, go through the textured
    // path unchanged.
    if (white_ == 0) {
        const std::uint8_t pixel[4] = {255, 255, 255, 255};
        white_ = Upload(GL_RGBA8, GL_RGBA, 1, 1, pixel);
    }
    return white_;
}

}  // namespace engine::gl
