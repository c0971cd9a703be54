#pragma once

#include <cstdint>
#include <string>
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
    // Buffers of a frame's instances (model matrices and tints), one per kind of draw so that
    // the second upload of a frame does not orphan the first.
    GLuint InstanceBuffer(bool transparent);
    // Points the bound mesh's instance attributes at the array buffer bound now, from `offset`
    // bytes on.
    static void PointInstances(std::size_t offset);

    // The pictures cameras drew this frame, by their target texture's name, for the interface
    // to show. The cache does not own them: whoever drew them lists them anew every frame.
    void ShowPicture(const std::string& name, GLuint texture) { pictures_[name] = texture; }
    // 0 when no camera drew that picture this frame.
    GLuint Picture(const std::string& name) const {
        const auto it = pictures_.find(name);
        return it != pictures_.end() ? it->second : 0;
    }
    void ForgetPictures() { pictures_.clear(); }

  private:
    GLuint instanceBuffers_[2] = {0, 0};
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::unordered_map<const void*, GLuint> textures_;
    std::unordered_map<std::string, GLuint> pictures_;
    GLuint white_ = 0;
};

}  // namespace engine::gl
