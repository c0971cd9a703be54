#include "game/tools/drawn_bounds.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/world_placement.h"
#include "engine/render/mesh_factory.h"
#include "engine/render/render_assets.h"

namespace game {

std::optional<engine::Bounds> DrawnBounds(const engine::MeshRenderer& renderer) {
    engine::RenderAssets* assets = engine::World::CurrentService<engine::RenderAssets>();
    const engine::Mesh* mesh = assets != nullptr ? assets->FindMesh(renderer.mesh.path)
                                                 : engine::MeshFactory::BuiltIn(renderer.mesh.path);
    if (mesh == nullptr) {
        return std::nullopt;
    }
    const engine::WorldPlacement placement =
        engine::WorldPlacement::Of(*renderer.gameObject()->transform());
    const engine::Vector3 centre = placement.Point((mesh->boundsMin + mesh->boundsMax) * 0.5f);
    const engine::Vector3 half = placement.Extent((mesh->boundsMax - mesh->boundsMin) * 0.5f);
    return engine::Bounds{centre - half, centre + half};
}

std::optional<engine::Bounds> DrawnBoundsBelow(const engine::GameObject& object) {
    std::optional<engine::Bounds> all;
    for (const engine::MeshRenderer* renderer :
         object.GetComponentsInChildren<engine::MeshRenderer>()) {
        if (!renderer->enabled() || renderer->mesh.path == "Plane") {
            continue;
        }
        const std::optional<engine::Bounds> drawn = DrawnBounds(*renderer);
        if (!drawn) {
            continue;
        }
        // The first box starts the union, since starting from a zero box would pull the world's
        // origin into it.
        if (!all) {
            all = drawn;
        } else {
            all->min = glm::min(all->min, drawn->min);
            all->max = glm::max(all->max, drawn->max);
        }
    }
    return all;
}

}  // namespace game
