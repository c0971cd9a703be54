#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/gl/gl_api.h"

namespace engine {
class Bitmap;
class Mesh;
}  // namespace engine

namespace engine::gl {

struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLuint instanceBuffer = 0;  // model matrices, refilled for every draw
    GLsizei indexCount = 0;
};

// GPU copies of CPU assets, made on first use and kept for the life of the context. Assets are
// immutable once loaded, so their address is their identity.
class GpuCache {
  public:
    GpuCache() = default;
    ~GpuCache();
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    const GpuMesh& MeshOf(const Mesh& mesh);
    GLuint TextureOf(const Bitmap& bitmap);
    // A one-channel texture (a glyph atlas), uploaded once under `key`.
    GLuint AlphaTexture(const void* key, int size, const std::vector<std::uint8_t>& pixels);
    GLuint White();

  private:
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::unordered_map<const void*, GLuint> textures_;
    GLuint white_ = 0;
};

}  // namespace engine::gl
