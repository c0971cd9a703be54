#include "engine/render/mesh_renderer.h"

#include "engine/core/world.h"
#include "engine/reflect/component_builder.h"
#include "engine/render/asset_path_codecs.h"
#include "engine/render/mesh_factory.h"
#include "engine/render/render_assets.h"

namespace engine {

void MeshRenderer::Resolve() {
    // Content may change `materials` before the first draw, so resolve late and only once.
    if (resolved_.size() == materials.size()) {
        return;
    }
    RenderAssets* assets = World::CurrentService<RenderAssets>();
    resolved_.resize(materials.size());
    own_.resize(materials.size(), false);
    for (std::size_t i = 0; i < materials.size(); ++i) {
        if (resolved_[i] == nullptr && assets != nullptr) {
            resolved_[i] = assets->FindMaterial(materials[i].path);
        }
    }
}

std::shared_ptr<Material> MeshRenderer::sharedMaterial(std::size_t index) {
    Resolve();
    return index < resolved_.size() ? resolved_[index] : nullptr;
}

Material* MeshRenderer::material(std::size_t index) {
    Resolve();
    if (index >= resolved_.size() || resolved_[index] == nullptr) {
        return nullptr;
    }
    if (!own_[index]) {
        // Other holders of the shared material stay untouched; from here on sharedMaterial returns
        // this copy too.
        resolved_[index] = std::make_shared<Material>(*resolved_[index]);
        resolved_[index]->name += " (Instance)";
        own_[index] = true;
    }
    return resolved_[index].get();
}

void MeshRenderer::SetSharedMaterial(std::size_t index, std::shared_ptr<Material> shared) {
    Resolve();
    if (index >= materials.size()) {
        materials.resize(index + 1);
        resolved_.resize(index + 1);
        own_.resize(index + 1, false);
    }
    materials[index].path = shared != nullptr ? shared->name : std::string();
    resolved_[index] = std::move(shared);
    // Makes the next material() call copy again instead of editing the new shared one.
    own_[index] = false;
}

MeshRenderer::DrawnMesh MeshRenderer::ResolvedMesh(RenderAssets& assets) {
    if (meshResolvedBy_ != assets.id() || meshResolvedFor_ != mesh.path) {
        meshResolvedBy_ = assets.id();
        meshResolvedFor_ = mesh.path;
        // A built-in's name always means the built-in (content meshes are paths to files).
        drawnMesh_ = {assets.FindMesh(mesh.path), MeshFactory::CoarseBuiltIn(mesh.path)};
    }
    return drawnMesh_;
}

void MeshRenderer::Describe(ComponentBuilder<MeshRenderer>& type) {
    type.Field("mesh", &MeshRenderer::mesh).Field("materials", &MeshRenderer::materials);
}

}  // namespace engine
