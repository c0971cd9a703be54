/*
 * Fits the mesh's box to its vertices, starting from the first one so that the origin is not drawn
 * in.
 */
#include "engine/render/mesh.h"

#include <glm/common.hpp>

namespace engine {

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        boundsMin = boundsMax = Vector3(0.0f);
        return;
    }
    boundsMin = boundsMax = vertices.front().position;
    for (const Vertex& v : vertices) {
        boundsMin = glm::min(boundsMin, v.position);
        boundsMax = glm::max(boundsMax, v.position);
    }
}

}  // namespace engine
