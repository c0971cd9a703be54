#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/reflect/component_builder_fwd.h"
#include "engine/render/material.h"

namespace engine {

class Mesh;
class RenderAssets;

// Asset paths that content checks when it loads, so a misspelt material stops the load with a
// message instead of drawing nothing.
struct MeshPath {
    std::string path;
    bool operator==(const MeshPath&) const = default;
};
struct MaterialPath {
    std::string path;
    bool operator==(const MaterialPath&) const = default;
};

// Draws its object's mesh once per material. The mesh is a built-in shape ("Box") or an asset
// path ("Meshes/Track"); materials are asset paths.
class MeshRenderer : public Component {
  public:
    static void Describe(ComponentBuilder<MeshRenderer>& type);

    MeshPath mesh;
    std::vector<MaterialPath> materials;

    // The content's shared material; changing it changes every renderer that shares it.
    std::shared_ptr<Material> sharedMaterial(std::size_t index = 0);
    // This renderer's own copy of its material, made from the shared one on first use.
    Material* material(std::size_t index = 0);
    void SetSharedMaterial(std::size_t index, std::shared_ptr<Material> material);
    std::size_t materialCount() const { return materials.size(); }

    // The mesh as `assets` load it, and the coarse version of a built-in shape (null for a
    // content mesh); looked up again only when the path or the assets change, since the frame
    // asks every renderer each frame and a lookup by path is a search among strings.
    struct DrawnMesh {
        const Mesh* full = nullptr;
        const Mesh* coarse = nullptr;
    };
    DrawnMesh ResolvedMesh(RenderAssets& assets);

  private:
    void Resolve();

    std::string meshResolvedFor_;
    std::uint64_t meshResolvedBy_ = 0;
    DrawnMesh drawnMesh_;

    std::vector<std::shared_ptr<Material>> resolved_;
    std::vector<bool> own_;
};

}  // namespace engine
