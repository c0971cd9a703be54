#include "engine/render/scene_batches.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component_type.h"
#include "engine/math/frustum.h"
#include "engine/render/camera.h"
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

}  // namespace

std::size_t SceneBatches::BatchKeyHash::operator()(
    const std::pair<const Mesh*, const Material*>& key) const {
    const std::size_t mesh = std::hash<const Mesh*>()(key.first);
    return mesh ^ (std::hash<const Material*>()(key.second) + 0x9e3779b97f4a7c15ull + (mesh << 6) +
                   (mesh >> 2));
}

struct SceneBatches::Gatherer {
    SceneBatches& out;
    RenderAssets& assets;
    Frustum frustum;
    // How much of the screen's height a radius of one at a distance of one spans, times two;
    // 0 where the projection has no perspective.
    float perspective;
    Vector3 eye;
    Quaternion facing;

    void AddTransparent(float distance, MeshBatch batch) {
        out.transparent.push_back(std::move(batch));
        out.transparentDistances_.push_back(distance);
    }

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
        MeshBatch batch =
            out.TakeSpare(mesh, own != nullptr ? own.get() : &DefaultParticleMaterial());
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
        AddTransparent(glm::length(system.transform()->position() - eye), std::move(batch));
    }

    const Mesh* SizedForScreen(const MeshRenderer::DrawnMesh& drawn, const glm::mat4& model,
                               float distance) const {
        if (perspective <= 0.0f || drawn.coarse == nullptr) {
            return drawn.full;
        }
        const Mesh& mesh = *drawn.full;
        const float scale =
            std::max({glm::length(Vector3(model[0])), glm::length(Vector3(model[1])),
                      glm::length(Vector3(model[2]))});
        const float radius = 0.5f * glm::length(mesh.boundsMax - mesh.boundsMin) * scale;
        return radius * perspective < CoarseBelowShare * 2.0f * distance ? drawn.coarse
                                                                         : drawn.full;
    }

    // `opacity` below one draws an opaque renderer as glass, in its colours at that opacity.
    void Add(MeshRenderer& renderer, float opacity) {
        const MeshRenderer::DrawnMesh drawn = renderer.ResolvedMesh(assets);
        if (drawn.full == nullptr || drawn.full->indices.empty()) {
            return;
        }
        const glm::mat4 model = renderer.transform()->localToWorldMatrix();
        // Left to the GPU, what lies behind the camera or beside the view would still be
        // transformed and clipped vertex by vertex: on a software rasteriser, on the game's
        // own thread.
        if (!frustum.MayContain(drawn.full->boundsMin, drawn.full->boundsMax, model)) {
            return;
        }
        ++out.meshObjects;
        const float distance = glm::length(Vector3(model[3]) - eye);
        const Mesh* mesh = SizedForScreen(drawn, model, distance);
        for (std::size_t i = 0; i < renderer.materialCount(); ++i) {
            const Material* material = renderer.sharedMaterial(i).get();
            if (material == nullptr || material->color.a <= 0.0f) {
                continue;
            }
            if (material->transparent || opacity < 1.0f) {
                MeshBatch batch = out.TakeSpare(mesh, material);
                batch.instances.push_back({model, {1.0f, 1.0f, 1.0f, opacity}});
                AddTransparent(distance, std::move(batch));
                continue;
            }
            const auto [it, added] = out.index_.try_emplace({mesh, material}, out.opaque.size());
            if (added) {
                out.opaque.push_back(out.TakeSpare(mesh, material));
                if (out.opaqueDistances_.size() < out.opaque.size()) {
                    out.opaqueDistances_.emplace_back();
                }
                out.opaqueDistances_[it->second].clear();
            }
            out.opaque[it->second].instances.push_back({model});
            out.opaqueDistances_[it->second].push_back(distance);
        }
    }
};

SceneBatches SceneBatches::Gather(const SceneView& view, const Camera& camera, float aspect,
                                  RenderAssets& assets) {
    SceneBatches batches;
    batches.Regather(view, camera, aspect, assets);
    return batches;
}

MeshBatch SceneBatches::TakeSpare(const Mesh* mesh, const Material* material) {
    MeshBatch batch;
    if (!spare_.empty()) {
        batch = std::move(spare_.back());
        spare_.pop_back();
        batch.instances.clear();
    }
    batch.mesh = mesh;
    batch.material = material;
    return batch;
}

void SceneBatches::Regather(const SceneView& view, const Camera& camera, float aspect,
                            RenderAssets& assets) {
    for (std::vector<MeshBatch>* last : {&opaque, &transparent}) {
        std::move(last->begin(), last->end(), std::back_inserter(spare_));
        last->clear();
    }
    index_.clear();
    transparentDistances_.clear();
    meshObjects = 0;
    const glm::mat4 projection = camera.ProjectionMatrix(aspect);
    Gatherer gatherer{*this,
                      assets,
                      Frustum(projection * camera.ViewMatrix()),
                      projection[2][3] != 0.0f ? projection[1][1] : 0.0f,
                      camera.transform()->position(),
                      camera.transform()->rotation()};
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
    SortOpaque();
    SortTransparent();
}

// Opaque ones near to far, each batch by its nearest place: what is drawn first hides the
// fragments behind it from the depth test before they are shaded (the ground under the road).
void SceneBatches::SortOpaque() {
    std::vector<std::pair<float, std::size_t>>& nearest = batchOrder_;
    nearest.clear();
    for (std::size_t b = 0; b < opaque.size(); ++b) {
        const std::vector<float>& distances = opaqueDistances_[b];
        std::vector<MeshInstance>& instances = opaque[b].instances;
        order_.clear();
        for (std::size_t i = 0; i < distances.size(); ++i) {
            order_.emplace_back(distances[i], i);
        }
        std::sort(order_.begin(), order_.end());
        sortedInstances_.clear();
        for (const auto& [distance, i] : order_) {
            sortedInstances_.push_back(instances[i]);
        }
        instances.swap(sortedInstances_);
        nearest.emplace_back(order_.front().first, b);
    }
    std::sort(nearest.begin(), nearest.end());
    Reorder(opaque, nearest);
}

// Far to near; of two at one distance, the one added first is drawn first.
void SceneBatches::SortTransparent() {
    order_.clear();
    for (std::size_t i = 0; i < transparent.size(); ++i) {
        order_.emplace_back(-transparentDistances_[i], i);
    }
    std::sort(order_.begin(), order_.end());
    Reorder(transparent, order_);
}

void SceneBatches::Reorder(std::vector<MeshBatch>& list,
                           const std::vector<std::pair<float, std::size_t>>& order) {
    sortedBatches_.clear();
    for (const auto& [key, i] : order) {
        sortedBatches_.push_back(std::move(list[i]));
    }
    list.swap(sortedBatches_);
    sortedBatches_.clear();
}

}  // namespace engine
