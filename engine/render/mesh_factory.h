#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/result.h"

#include "engine/math/types.h"
#include "engine/render/mesh.h"

// The game ships no model files: every mesh is one of these shapes, built once and kept. Counts
// below are the number of steps around or across; they are clamped to a sane range so a typo in
// content cannot make a million-triangle sphere.
//
// All shapes are centred on the origin (the pivot is the centre of the bounding box). Round
// shapes stand on the y axis. Curved surfaces carry smooth normals, flat faces flat ones (their
// corners are separate vertices). UVs stay in [0, 1]: per face for boxes and caps (upright as
// seen from outside), around and along the surface for round shapes, with the seam's vertices
// doubled so u runs from 0 to 1.
namespace engine::MeshFactory {

Mesh Box(const Vector3& size);
// Faces +y; subdivisions is the number of cells along each side (at least 1).
Mesh Plane(float width, float depth, int subdivisions = 1);
// Stands in the xy plane and faces -z, towards a camera that looks along +z.
Mesh Quad(float width, float height);
// The bevel rounds both rims with a quarter circle of that radius; 0 gives sharp rims. It is
// limited to half the radius and to a quarter of the height so the caps and the side never vanish.
Mesh Cylinder(float radius, float height, int segments = 24, float bevel = 0.0f);
// Base at -height/2, apex at +height/2.
Mesh Cone(float radius, float height, int segments = 24);
// rings: bands from pole to pole (at least 2); segments: steps around (at least 3).
// The built-in counts are multiples of four (rings even), so the steps reach the widest points
// and a shape's bounds are its size.
Mesh Sphere(float radius, int rings = 10, int segments = 20);
// Lies in the xz plane around the y axis. segments go around the ring, sides around the tube.
Mesh Torus(float majorRadius, float minorRadius, int segments = 20, int sides = 12);
// radius is limited to half the smallest side; 0 gives a plain box. cornerSegments is the
// number of steps across each rounded edge (rounded up to an even number, at least 2).
Mesh RoundedBox(const Vector3& size, float radius, int cornerSegments = 4);

// Builds a shape from content such as
//   {"shape": "Cylinder", "radius": 1, "height": 0.5, "segments": 24, "bevel": 0.05}
// Missing parameters take the built-in's values; "size" is a number or [x, y, z]. Unknown keys,
// wrong types and out-of-range values are errors (a typo in content should not pass silently).
// On failure returns an empty mesh and says why in error; on success error is cleared.
Result<Mesh> FromDescription(const nlohmann::json& description);

// The unit shapes, each filling the unit cube in the dimensions it has: "Box", "Plane", "Quad",
// "Cylinder" (radius 0.5, height 1, 24 segments, bevel 0.05), "Cone" (radius 0.5, height 1),
// "Sphere" (radius 0.5, 10 rings, 20 segments), "Torus" (0.375 around, tube 0.125, 20 by 12 steps),
// "RoundedBox" (radius 0.1). Built on first use and kept for the life of the process, so the
// pointer stays valid; nullptr for an unknown name.
const Mesh* BuiltIn(const std::string& name);
// The same unit shape in fewer triangles, for an object too small on screen for its facets and
// bevels to show: "Cylinder" (12 segments, no bevel), "Cone" (12), "Sphere" (6 rings, 12
// segments), "Torus" (12 by 8), "RoundedBox" (2 steps a corner). Its bounds are the detailed
// shape's. nullptr for the other names (a box has nothing to leave out).
const Mesh* CoarseBuiltIn(const std::string& name);

}  // namespace engine::MeshFactory
