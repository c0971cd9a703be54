#include "support/drawn_bounds.h"

#include <sstream>

#include "engine/core/transform.h"
#include "engine/physics/world_placement.h"
#include "engine/render/mesh_factory.h"
#include "engine/render/render_assets.h"

namespace testing_support {

std::optional<engine::Bounds> DrawnBounds(const engine::MeshRenderer& renderer) {
    engine::RenderAssets* assets = engine::RenderAssets::Current();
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
        if (!all) {
            all = drawn;
        } else {
            all->min = glm::min(all->min, drawn->min);
            all->max = glm::max(all->max, drawn->max);
        }
    }
    return all;
}

std::string Describe(const engine::Bounds& bounds) {
    std::ostringstream out;
    const char* axes[] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        out << (i > 0 ? " " : "") << axes[i] << " [" << bounds.min[i] << ", " << bounds.max[i]
            << "]";
    }
    return out.str();
}

std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name;
    for (const engine::Transform* t = object.transform()->parent(); t != nullptr; t = t->parent()) {
        path = t->gameObject()->name + "/" + path;
    }
    return path;
}

}  // namespace testing_support
