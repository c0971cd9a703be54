#include "engine/render/scene_batches.h"

#include <algorithm>
#include <map>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_assets.h"

namespace engine {
namespace {

// Particles without a material of their own: soft unlit squares that blend over the scene.
const Material& DefaultParticleMaterial() {
    static const Material material = [] {
        Material m;
        m.name = "Default-Particle";
        m.unlit = true;
        m.transparent = true;
        return m;
    }();
    return material;
}

struct Gatherer {
    RenderAssets& assets;
    Vector3 eye;
    Quaternion facing;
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
            } else if (auto* particles = dynamic_cast<ParticleSystem*>(c.get())) {
                Add(*particles);
            } else if (auto* light = dynamic_cast<const Light*>(c.get());
                       light != nullptr && out.light == nullptr) {
                out.light = light;
            }
        }
        for (int i = 0; i < t->childCount(); ++i) {
            Walk(t->GetChild(i));
        }
    }

    void Add(const ParticleSystem& system) {
        const Mesh* quad = assets.FindMesh("Quad");
        if (system.particles().empty() || quad == nullptr) {
            return;
        }
        const std::shared_ptr<Material> own =
            system.material.path.empty() ? nullptr : assets.FindMaterial(system.material.path);
        MeshBatch batch{quad, own != nullptr ? own.get() : &DefaultParticleMaterial(), {}};
        const glm::mat4 turn = glm::mat4_cast(facing);
        for (const ParticleSystem::Particle& p : system.particles()) {
            const Color c = system.ColorOf(p);
            const float size = system.SizeOf(p);
            batch.instances.push_back({glm::translate(glm::mat4(1.0f), p.position) * turn *
                                           glm::scale(glm::mat4(1.0f), Vector3(size)),
                                       {c.r, c.g, c.b, c.a}});
        }
        ++out.meshObjects;
        transparent.push_back(
            {glm::length(system.transform()->position() - eye), std::move(batch)});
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
                transparent.push_back(
                    {glm::length(Vector3(model[3]) - eye), MeshBatch{mesh, material, {{model}}}});
                continue;
            }
            const auto [it, added] = index.try_emplace({mesh, material}, out.opaque.size());
            if (added) {
                out.opaque.push_back(MeshBatch{mesh, material, {}});
            }
            out.opaque[it->second].instances.push_back({model});
        }
    }
};

}  // namespace

SceneBatches SceneBatches::Gather(const World& world, const Camera& camera, RenderAssets& assets) {
    SceneBatches batches;
    Gatherer gatherer{
        assets, camera.transform()->position(), camera.transform()->rotation(), batches, {}, {}};
    for (GameObject* root : world.RootObjects()) {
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
