#include "engine/render/scene_batches.h"

#include <algorithm>
#include <map>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component_type.h"
#include "engine/math/frustum.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_factory.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/occluder_fade.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_assets.h"
#include "engine/render/scene_view.h"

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

// An object whose bounds' radius spans less than this share of the screen's height is drawn in
// the coarse version of its built-in shape: under about fifty pixels across on a phone the
// facets and bevels do not show, while their many small triangles cost a software rasteriser
// more than the pixels they cover.
constexpr float CoarseBelowShare = 0.025f;

struct Gatherer {
    RenderAssets& assets;
    Frustum frustum;
    // How much of the screen's height a radius of one at a distance of one spans, times two;
    // 0 where the projection has no perspective.
    float perspective;
    Vector3 eye;
    Quaternion facing;
    SceneBatches& out;
    std::map<std::pair<const Mesh*, const Material*>, std::size_t> index;
    std::vector<std::pair<float, MeshBatch>> transparent;

    void Add(const ParticleSystem& system) {
        // Without a mesh of their own, particles are flat squares turned to the camera; with
        // one, solid chunks turned by their own spin.
        const bool solid = !system.mesh.path.empty();
        const Mesh* mesh = assets.FindMesh(solid ? system.mesh.path : "Quad");
        if (system.particles().empty() || mesh == nullptr) {
            return;
        }
        const std::shared_ptr<Material> own =
            system.material.path.empty() ? nullptr : assets.FindMaterial(system.material.path);
        MeshBatch batch{mesh, own != nullptr ? own.get() : &DefaultParticleMaterial(), {}};
        const glm::mat4 turn = glm::mat4_cast(facing);
        for (const ParticleSystem::Particle& p : system.particles()) {
            const Color c = system.ColorOf(p);
            const float size = system.SizeOf(p);
            const glm::mat4 rotation = solid ? glm::mat4_cast(system.RotationOf(p)) : turn;
            batch.instances.push_back({glm::translate(glm::mat4(1.0f), p.position) * rotation *
                                           glm::scale(glm::mat4(1.0f), Vector3(size)),
                                       {c.r, c.g, c.b, c.a}});
        }
        ++out.meshObjects;
        transparent.push_back(
            {glm::length(system.transform()->position() - eye), std::move(batch)});
    }

    const Mesh* SizedForScreen(const std::string& path, const Mesh* mesh, const glm::mat4& model) {
        if (perspective <= 0.0f) {
            return mesh;
        }
        // A built-in's name always means the built-in (content meshes are paths to files).
        const Mesh* coarse = MeshFactory::CoarseBuiltIn(path);
        if (coarse == nullptr) {
            return mesh;
        }
        const float scale =
            std::max({glm::length(Vector3(model[0])), glm::length(Vector3(model[1])),
                      glm::length(Vector3(model[2]))});
        const float radius = 0.5f * glm::length(mesh->boundsMax - mesh->boundsMin) * scale;
        const float distance = glm::length(Vector3(model[3]) - eye);
        return radius * perspective < CoarseBelowShare * 2.0f * distance ? coarse : mesh;
    }

    // `opacity` below one draws an opaque renderer as glass, in its colours at that opacity.
    void Add(MeshRenderer& renderer, float opacity) {
        const Mesh* mesh = assets.FindMesh(renderer.mesh.path);
        if (mesh == nullptr || mesh->indices.empty()) {
            return;
        }
        const glm::mat4 model = renderer.transform()->localToWorldMatrix();
        // Left to the GPU, what lies behind the camera or beside the view would still be
        // transformed and clipped vertex by vertex: on a software rasteriser, on the game's
        // own thread.
        if (!frustum.MayContain(mesh->boundsMin, mesh->boundsMax, model)) {
            return;
        }
        ++out.meshObjects;
        mesh = SizedForScreen(renderer.mesh.path, mesh, model);
        for (std::size_t i = 0; i < renderer.materialCount(); ++i) {
            const Material* material = renderer.sharedMaterial(i).get();
            if (material == nullptr || material->color.a <= 0.0f) {
                continue;
            }
            if (material->transparent || opacity < 1.0f) {
                const MeshInstance instance{model, {1.0f, 1.0f, 1.0f, opacity}};
                transparent.push_back(
                    {glm::length(Vector3(model[3]) - eye), MeshBatch{mesh, material, {instance}}});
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

SceneBatches SceneBatches::Gather(const SceneView& view, const Camera& camera, float aspect,
                                  RenderAssets& assets) {
    SceneBatches batches;
    const glm::mat4 projection = camera.ProjectionMatrix(aspect);
    Gatherer gatherer{assets,
                      Frustum(projection * camera.ViewMatrix()),
                      projection[2][3] != 0.0f ? projection[1][1] : 0.0f,
                      camera.transform()->position(),
                      camera.transform()->rotation(),
                      batches,
                      {},
                      {}};
    const ComponentType* particles = &TypeOf<ParticleSystem>();
    for (const SceneView::Drawable& item : view.drawables) {
        Component* drawable = item.component;
        if (&drawable->Type() == particles) {
            gatherer.Add(*static_cast<const ParticleSystem*>(drawable));
        } else {
            const float opacity = item.fade != nullptr ? item.fade->OpacityFor(camera) : 1.0f;
            gatherer.Add(*static_cast<MeshRenderer*>(drawable), opacity);
        }
    }
    // Opaque ones near to far, each batch by its nearest place: what is drawn first hides the
    // fragments behind it from the depth test before they are shaded (the ground under the road).
    const Vector3 eye = gatherer.eye;
    auto distance = [&](const MeshInstance& instance) {
        return glm::length(Vector3(instance.model[3]) - eye);
    };
    std::vector<std::pair<float, MeshBatch>> opaque;
    opaque.reserve(batches.opaque.size());
    for (MeshBatch& batch : batches.opaque) {
        std::sort(batch.instances.begin(), batch.instances.end(),
                  [&](const MeshInstance& a, const MeshInstance& b) {
                      return distance(a) < distance(b);
                  });
        const float nearest = distance(batch.instances.front());
        opaque.emplace_back(nearest, std::move(batch));
    }
    std::stable_sort(opaque.begin(), opaque.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    batches.opaque.clear();
    for (auto& [nearest, batch] : opaque) {
        batches.opaque.push_back(std::move(batch));
    }
    std::stable_sort(gatherer.transparent.begin(), gatherer.transparent.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [distance, batch] : gatherer.transparent) {
        batches.transparent.push_back(std::move(batch));
    }
    return batches;
}

}  // namespace engine
