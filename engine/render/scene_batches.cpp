#include "engine/render/scene_batches.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_assets.h"

namespace engine {
namespace {

struct Gatherer {
    RenderAssets& assets;
    Vector3 eye;
    SceneBatches& out;
    std::map<std::pair<const Mesh*, const Material*>, std::size_t> index;
    std::vector<std::pair<float, MeshBatch>> transparent;

    void Walk(Transform* t) {
        if (!t->gameObject()->activeInHierarchy()) {
            return;
        }
        for (const auto& c : t->gameObject()->Components()) {
            if (!c->enabled()) {
                continue;
            }
            if (auto* renderer = dynamic_cast<MeshRenderer*>(c.get())) {
                Add(*renderer);
            } else if (auto* light = dynamic_cast<const Light*>(c.get()); light != nullptr && out.light == nullptr) {
                out.light = light;
            }
        }
        for (int i = 0; i < t->childCount(); ++i) {
            Walk(t->GetChild(i));
        }
    }

    void Add(MeshRenderer& renderer) {
        const Mesh* mesh = assets.FindMesh(renderer.mesh.path);
        if (mesh == nullptr || mesh->indices.empty()) {
            return;
        }
        const glm::mat4 model = renderer.transform()->localToWorldMatrix();
        ++out.meshObjects;
        for (std::size_t i = 0; i < renderer.materialCount(); ++i) {
            const Material* material = renderer.sharedMaterial(i).get();
            if (material == nullptr || material->color.a <= 0.0f) {
                continue;
            }
            if (material->transparent) {
                transparent.push_back({glm::length(Vector3(model[3]) - eye), MeshBatch{mesh, material, {model}}});
                continue;
            }
            const auto [it, added] = index.try_emplace({mesh, material}, out.opaque.size());
            if (added) {
                out.opaque.push_back(MeshBatch{mesh, material, {}});
            }
            out.opaque[it->second].models.push_back(model);
        }
    }
};

}  // namespace

SceneBatches SceneBatches::Gather(const Engine& engine, const Camera& camera, RenderAssets& assets) {
    SceneBatches batches;
    Gatherer gatherer{assets, camera.transform()->position(), batches, {}, {}};
    for (GameObject* root : engine.RootObjects()) {
        gatherer.Walk(root->transform());
    }
    std::stable_sort(gatherer.transparent.begin(), gatherer.transparent.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [distance, batch] : gatherer.transparent) {
        batches.transparent.push_back(std::move(batch));
    }
    return batches;
}

}  // namespace engine
