#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/types.h"

namespace engine {

// uv (0, 0) is the bottom-left of a picture once it is flipped for upload (Bitmap::FlipVertically),
// so a texture shows upright on a face when u runs to the face's right and v to its top.
struct Vertex {
    Vector3 position{0.0f};
    Vector3 normal{0.0f, 1.0f, 0.0f};
    Vector2 uv{0.0f};
};

// Triangle lists on the CPU; the GL backend uploads them as they are.
//
// Winding: the world is left-handed (+x right, +y up, +z forward). Every triangle (a, b, c) runs
// counter-clockwise as seen from outside, i.e. from the side its normals point to, so it stays
// front-facing under glFrontFace(GL_CCW) with back faces culled after glm::lookAtLH and
// glm::perspectiveLH. In numbers: cross(c - a, b - a) points the same way as the normals. (The
// usual cross(b - a, c - a) points inwards: glm's cross product, read in a left-handed world,
// follows the left-hand rule.)
class Mesh {
  public:
    std::string name;
    std::vector<Vertex> vertices;
    // Three per triangle, each an index into vertices.
    std::vector<uint32_t> indices;
    // Box around every vertex, in the mesh's own space; zero for an empty mesh.
    Vector3 boundsMin{0.0f};
    Vector3 boundsMax{0.0f};

    // Whoever edits vertices calls this before the bounds are read again.
    void RecalculateBounds();

    bool Empty() const { return indices.empty(); }
    size_t TriangleCount() const { return indices.size() / 3; }
};

}  // namespace engine
