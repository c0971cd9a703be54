#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Camera;
struct Material;
class Mesh;
class RenderAssets;
struct SceneView;

// One place a mesh is drawn, with a colour multiplied into its material's (particles fade).
struct MeshInstance {
    glm::mat4 model;
    glm::vec4 tint{1.0f};
};

// One draw: a mesh in a material at every place it appears.
struct MeshBatch {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    std::vector<MeshInstance> instances;
};

// What a frame draws, gathered from the scene without touching the GPU: opaque objects grouped
// by mesh and material (one instanced draw each, since on a software rasteriser every call
// costs about as much as a few hundred objects' vertices), near to far by a batch's nearest
// place and within it, so the depth test rejects hidden fragments before they are shaded, and
// transparent ones one by one, far to near, so nearer glass covers what lies behind it. Each
// particle system is one transparent draw of camera-facing squares, or of its mesh for solid
// chunks. Mesh renderers whose bounds lie outside the camera's view at `aspect` (width over
// height) are left out.
class SceneBatches {
  public:
    std::vector<MeshBatch> opaque;
    std::vector<MeshBatch> transparent;
    int meshObjects = 0;

    static SceneBatches Gather(const SceneView& view, const Camera& camera, float aspect,
                               RenderAssets& assets);
    // Gathers this frame's batches in place of the last frame's, keeping every array they
    // held: once a scene has been seen, a frame's gather allocates nothing.
    void Regather(const SceneView& view, const Camera& camera, float aspect, RenderAssets& assets);

  private:
    struct Gatherer;

    struct BatchKeyHash {
        std::size_t operator()(const std::pair<const Mesh*, const Material*>& key) const;
    };

    // A batch from the last frame, emptied, with its room kept.
    MeshBatch TakeSpare(const Mesh* mesh, const Material* material);
    void SortOpaque();
    void SortTransparent();
    // `list` in the order of the indices `order` holds, each batch moved, not copied.
    void Reorder(std::vector<MeshBatch>& list,
                 const std::vector<std::pair<float, std::size_t>>& order);

    std::vector<MeshBatch> spare_;
    std::unordered_map<std::pair<const Mesh*, const Material*>, std::size_t, BatchKeyHash> index_;
    // Each place's distance from the eye, computed once as it is added: opaque ones by batch,
    // in the order of their instances; transparent ones by their position in `transparent`.
    std::vector<std::vector<float>> opaqueDistances_;
    std::vector<float> transparentDistances_;
    // Scratch for the sorts.
    std::vector<std::pair<float, std::size_t>> order_;
    std::vector<std::pair<float, std::size_t>> batchOrder_;
    std::vector<MeshInstance> sortedInstances_;
    std::vector<MeshBatch> sortedBatches_;
};

}  // namespace engine
