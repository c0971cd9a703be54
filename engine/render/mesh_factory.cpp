#include "engine/render/mesh_factory.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <nlohmann/json.hpp>

#include "engine/reflect/object_reader.h"

namespace engine::MeshFactory {
namespace {

constexpr float kPi = glm::pi<float>();
// Steps across each bevelled rim of a cylinder: enough for the rim to catch the light as a curve
// at phone resolution (a rim is a few pixels wide), cheap enough that a level's cakes and gates
// stay a few thousand triangles.
constexpr int kBevelSteps = 2;
constexpr int kMaxSteps = 256;

int ClampSteps(int steps, int least) {
    return std::clamp(steps, least, kMaxSteps);
}

uint32_t NextIndex(const Mesh& mesh) {
    return static_cast<uint32_t>(mesh.vertices.size());
}

void AddTriangle(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// (bl, br, tr, tl) as seen from outside; see the winding rule in mesh.h.
void AddQuad(Mesh& mesh, uint32_t bl, uint32_t br, uint32_t tr, uint32_t tl) {
    AddTriangle(mesh, bl, br, tr);
    AddTriangle(mesh, bl, tr, tl);
}

// Triangulates (cols + 1) x (rows + 1) vertices stored row by row from first, with columns
// running to the right and rows upwards as seen from outside.
void AddGrid(Mesh& mesh, uint32_t first, int cols, int rows) {
    const uint32_t stride = static_cast<uint32_t>(cols) + 1;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const uint32_t bl =
                first + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(c);
            AddQuad(mesh, bl, bl + 1, bl + stride + 1, bl + stride);
        }
    }
}

// A point of the ring of step j around the y axis. The last step reuses the first angle so that
// the doubled seam vertices sit at exactly the same place (no cracks, no sparkle).
Vector3 Around(int j, int segments) {
    const float angle =
        2.0f * kPi * static_cast<float>(j % segments) / static_cast<float>(segments);
    // Angles grow from +x towards +z: seen from outside that is to the right, which AddGrid needs.
    return Vector3(std::cos(angle), 0.0f, std::sin(angle));
}

Vector3 AroundAt(float angle) {
    return Vector3(std::cos(angle), 0.0f, std::sin(angle));
}

// A flat face: halfRight and halfUp span it from its centre as seen from outside.
void AddFace(Mesh& mesh, const Vector3& centre, const Vector3& halfRight, const Vector3& halfUp,
             int cols, int rows) {
    const Vector3 normal = glm::normalize(glm::cross(halfUp, halfRight));
    const uint32_t first = NextIndex(mesh);
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= cols; ++c) {
            const Vector2 uv(static_cast<float>(c) / static_cast<float>(cols),
                             static_cast<float>(r) / static_cast<float>(rows));
            const Vector3 position =
                centre + halfRight * (2.0f * uv.x - 1.0f) + halfUp * (2.0f * uv.y - 1.0f);
            mesh.vertices.push_back({position, normal, uv});
        }
    }
    AddGrid(mesh, first, cols, rows);
}

struct CubeFace {
    Vector3 normal;
    Vector3 up;
};

// Upright as a player would expect: sides have +y up; the top reads with +z (forward) up.
constexpr CubeFace kCubeFaces[] = {
    {{1, 0, 0}, {0, 1, 0}},   {{-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}},
    {{0, -1, 0}, {0, 0, -1}}, {{0, 0, 1}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}},
};

// Seen from outside, right = cross(normal, up) in this left-handed world (as lookAtLH builds it).
Vector3 RightOf(const CubeFace& face) {
    return glm::cross(face.normal, face.up);
}

// One point of a profile turned around the y axis: distance from the axis, height, the normal in
// the (distance, height) plane and v. Profiles run upwards as seen from outside.
struct ProfilePoint {
    float r;
    float y;
    float nr;
    float ny;
    float v;
};

// Turns a profile around the y axis. A point with r == 0 is a pole (sphere top, cone apex): it
// gets one vertex per step at the middle angle of that step, so its normal and u suit the one
// triangle that touches it.
void Lathe(Mesh& mesh, const std::vector<ProfilePoint>& profile, int segments) {
    std::vector<uint32_t> rowStart;
    for (const ProfilePoint& p : profile) {
        rowStart.push_back(NextIndex(mesh));
        if (p.r == 0.0f) {
            for (int c = 0; c < segments; ++c) {
                const float u = (static_cast<float>(c) + 0.5f) / static_cast<float>(segments);
                const Vector3 a = AroundAt(2.0f * kPi * u);
                mesh.vertices.push_back(
                    {Vector3(0.0f, p.y, 0.0f), a * p.nr + Vector3(0.0f, p.ny, 0.0f), {u, p.v}});
            }
            continue;
        }
        for (int c = 0; c <= segments; ++c) {
            const Vector3 a = Around(c, segments);
            const float u = static_cast<float>(c) / static_cast<float>(segments);
            mesh.vertices.push_back({Vector3(a.x * p.r, p.y, a.z * p.r),
                                     a * p.nr + Vector3(0.0f, p.ny, 0.0f),
                                     {u, p.v}});
        }
    }
    for (size_t k = 0; k + 1 < profile.size(); ++k) {
        const bool lowerPole = profile[k].r == 0.0f;
        const bool upperPole = profile[k + 1].r == 0.0f;
        const uint32_t lo = rowStart[k];
        const uint32_t up = rowStart[k + 1];
        for (uint32_t c = 0; c < static_cast<uint32_t>(segments); ++c) {
            if (lowerPole && upperPole) {
                break;
            }
            if (lowerPole) {
                AddTriangle(mesh, lo + c, up + c + 1, up + c);
            } else if (upperPole) {
                AddTriangle(mesh, lo + c, lo + c + 1, up + c);
            } else {
                AddQuad(mesh, lo + c, lo + c + 1, up + c + 1, up + c);
            }
        }
    }
}

// A flat round cap at height y facing up (+y) or down. Its rim sits exactly on the rim of a
// lathe row of the same radius and height.
void AddDisc(Mesh& mesh, float y, float radius, int segments, bool facesUp) {
    const Vector3 normal(0.0f, facesUp ? 1.0f : -1.0f, 0.0f);
    // Seen from below with +z up, +x is to the left: mirror u so the picture is not reversed.
    const float uSign = facesUp ? 1.0f : -1.0f;
    const uint32_t centre = NextIndex(mesh);
    mesh.vertices.push_back({Vector3(0.0f, y, 0.0f), normal, {0.5f, 0.5f}});
    for (int j = 0; j <= segments; ++j) {
        const Vector3 a = Around(j, segments);
        mesh.vertices.push_back({Vector3(a.x * radius, y, a.z * radius),
                                 normal,
                                 {0.5f + 0.5f * uSign * a.x, 0.5f + 0.5f * a.z}});
    }
    for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
        if (facesUp) {
            AddTriangle(mesh, centre, centre + 1 + j, centre + 2 + j);
        } else {
            AddTriangle(mesh, centre, centre + 2 + j, centre + 1 + j);
        }
    }
}

// v along a profile by arc length, so a texture does not stretch over a bevel.
void AssignProfileV(std::vector<ProfilePoint>& profile) {
    std::vector<float> length(profile.size(), 0.0f);
    for (size_t k = 1; k < profile.size(); ++k) {
        length[k] = length[k - 1] +
                    std::hypot(profile[k].r - profile[k - 1].r, profile[k].y - profile[k - 1].y);
    }
    for (size_t k = 0; k < profile.size(); ++k) {
        profile[k].v = length.back() > 0.0f ? length[k] / length.back() : 0.0f;
    }
    profile.back().v = 1.0f;
}

Mesh Finish(Mesh mesh, const char* name) {
    mesh.name = name;
    mesh.RecalculateBounds();
    return mesh;
}

// Coordinates along one side of a rounded box, from -half to +half: the rounded ends are spaced so
// that, once pushed onto the rounding, their steps are even in angle.
std::vector<float> RoundedSideCoordinates(float half, float radius, int stepsPerHalfBend) {
    const float inner = half - radius;
    std::vector<float> coords;
    for (int k = stepsPerHalfBend; k >= 1; --k) {
        const float angle =
            0.25f * kPi * static_cast<float>(k) / static_cast<float>(stepsPerHalfBend);
        coords.push_back(k == stepsPerHalfBend ? -half : -inner - radius * std::tan(angle));
    }
    coords.push_back(-inner);
    if (inner > 0.0f) {
        coords.push_back(inner);
    }
    for (int k = 1; k <= stepsPerHalfBend; ++k) {
        const float angle =
            0.25f * kPi * static_cast<float>(k) / static_cast<float>(stepsPerHalfBend);
        coords.push_back(k == stepsPerHalfBend ? half : inner + radius * std::tan(angle));
    }
    return coords;
}

}  // namespace

Mesh Box(const Vector3& size) {
    Mesh mesh;
    const Vector3 half = size * 0.5f;
    for (const CubeFace& face : kCubeFaces) {
        const Vector3 right = RightOf(face);
        AddFace(mesh, face.normal * glm::dot(glm::abs(face.normal), half),
                right * glm::dot(glm::abs(right), half),
                face.up * glm::dot(glm::abs(face.up), half), 1, 1);
    }
    return Finish(std::move(mesh), "Box");
}

Mesh Plane(float width, float depth, int subdivisions) {
    Mesh mesh;
    const int cells = ClampSteps(subdivisions, 1);
    // Seen from above with +z (forward) up the picture, +x is to the right.
    AddFace(mesh, Vector3(0.0f), Vector3(width * 0.5f, 0.0f, 0.0f),
            Vector3(0.0f, 0.0f, depth * 0.5f), cells, cells);
    return Finish(std::move(mesh), "Plane");
}

Mesh Quad(float width, float height) {
    Mesh mesh;
    AddFace(mesh, Vector3(0.0f), Vector3(width * 0.5f, 0.0f, 0.0f),
            Vector3(0.0f, height * 0.5f, 0.0f), 1, 1);
    return Finish(std::move(mesh), "Quad");
}

Mesh Cylinder(float radius, float height, int segments, float bevel) {
    Mesh mesh;
    segments = ClampSteps(segments, 3);
    const float halfHeight = height * 0.5f;
    bevel = std::clamp(bevel, 0.0f, 0.5f * std::min(radius, halfHeight));
    const float capRadius = radius - bevel;

    std::vector<ProfilePoint> profile;
    if (bevel > 0.0f) {
        // Quarter circles round the bottom rim (normal turning from down to out) and the top rim
        // (out to up). Their end points are set exactly so the caps meet them without a crack.
        for (int k = 0; k <= kBevelSteps; ++k) {
            const float angle = -0.5f * kPi * (1.0f - static_cast<float>(k) / kBevelSteps);
            ProfilePoint p{capRadius + bevel * std::cos(angle),
                           -halfHeight + bevel + bevel * std::sin(angle), std::cos(angle),
                           std::sin(angle), 0.0f};
            if (k == 0) {
                p = {capRadius, -halfHeight, 0.0f, -1.0f, 0.0f};
            } else if (k == kBevelSteps) {
                p = {radius, -halfHeight + bevel, 1.0f, 0.0f, 0.0f};
            }
            profile.push_back(p);
        }
        for (int k = 0; k <= kBevelSteps; ++k) {
            const float angle = 0.5f * kPi * static_cast<float>(k) / kBevelSteps;
            ProfilePoint p{capRadius + bevel * std::cos(angle),
                           halfHeight - bevel + bevel * std::sin(angle), std::cos(angle),
                           std::sin(angle), 0.0f};
            if (k == 0) {
                p = {radius, halfHeight - bevel, 1.0f, 0.0f, 0.0f};
            } else if (k == kBevelSteps) {
                p = {capRadius, halfHeight, 0.0f, 1.0f, 0.0f};
            }
            profile.push_back(p);
        }
    } else {
        profile = {{radius, -halfHeight, 1.0f, 0.0f, 0.0f}, {radius, halfHeight, 1.0f, 0.0f, 0.0f}};
    }
    AssignProfileV(profile);
    Lathe(mesh, profile, segments);
    AddDisc(mesh, -halfHeight, capRadius, segments, false);
    AddDisc(mesh, halfHeight, capRadius, segments, true);
    return Finish(std::move(mesh), "Cylinder");
}

Mesh Cone(float radius, float height, int segments) {
    Mesh mesh;
    segments = ClampSteps(segments, 3);
    const float halfHeight = height * 0.5f;
    const float slope = std::hypot(height, radius);
    const float nr = height / slope;
    const float ny = radius / slope;
    Lathe(mesh, {{radius, -halfHeight, nr, ny, 0.0f}, {0.0f, halfHeight, nr, ny, 1.0f}}, segments);
    AddDisc(mesh, -halfHeight, radius, segments, false);
    return Finish(std::move(mesh), "Cone");
}

Mesh Sphere(float radius, int rings, int segments) {
    Mesh mesh;
    rings = ClampSteps(rings, 2);
    segments = ClampSteps(segments, 3);
    std::vector<ProfilePoint> profile;
    for (int k = 0; k <= rings; ++k) {
        const float latitude = kPi * (static_cast<float>(k) / static_cast<float>(rings) - 0.5f);
        const bool pole = k == 0 || k == rings;
        // cos(pi/2) is not 0 in floats; the poles must be exact for Lathe to see them.
        const float c = pole ? 0.0f : std::cos(latitude);
        const float s = k == 0 ? -1.0f : k == rings ? 1.0f : std::sin(latitude);
        profile.push_back(
            {radius * c, radius * s, c, s, static_cast<float>(k) / static_cast<float>(rings)});
    }
    Lathe(mesh, profile, segments);
    return Finish(std::move(mesh), "Sphere");
}

Mesh Torus(float majorRadius, float minorRadius, int segments, int sides) {
    Mesh mesh;
    segments = ClampSteps(segments, 3);
    sides = ClampSteps(sides, 3);
    std::vector<ProfilePoint> profile;
    for (int k = 0; k <= sides; ++k) {
        // Starts at the underside so the v seam is the least seen line of the ring.
        const float angle =
            -0.5f * kPi + 2.0f * kPi * static_cast<float>(k % sides) / static_cast<float>(sides);
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        profile.push_back({majorRadius + minorRadius * c, minorRadius * s, c, s,
                           static_cast<float>(k) / static_cast<float>(sides)});
    }
    Lathe(mesh, profile, segments);
    return Finish(std::move(mesh), "Torus");
}

Mesh RoundedBox(const Vector3& size, float radius, int cornerSegments) {
    const Vector3 half = size * 0.5f;
    radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    if (radius <= 0.0f) {
        return Finish(Box(size), "RoundedBox");
    }
    // Each face carries half of every bend it borders; the neighbouring face the other half.
    const int stepsPerHalfBend = (std::clamp(cornerSegments, 1, 32) + 1) / 2;
    const Vector3 inner = half - Vector3(radius);
    std::vector<float> axisCoords[3];
    for (int axis = 0; axis < 3; ++axis) {
        axisCoords[axis] = RoundedSideCoordinates(half[axis], radius, stepsPerHalfBend);
    }
    auto axisOf = [](const Vector3& direction) {
        const Vector3 a = glm::abs(direction);
        return a.x > 0.5f ? 0 : a.y > 0.5f ? 1 : 2;
    };

    Mesh mesh;
    for (const CubeFace& face : kCubeFaces) {
        const Vector3 right = RightOf(face);
        const int n = axisOf(face.normal);
        const int ra = axisOf(right);
        const int ua = axisOf(face.up);
        const std::vector<float>& xs = axisCoords[ra];
        const std::vector<float>& ys = axisCoords[ua];
        const uint32_t first = NextIndex(mesh);
        for (float y : ys) {
            for (float x : xs) {
                // A point of the sharp box, pushed onto the rounding around the inner box.
                const Vector3 onBox = face.normal * half[n] + right * x + face.up * y;
                const Vector3 core = glm::clamp(onBox, -inner, inner);
                const Vector3 normal = glm::normalize(onBox - core);
                const Vector2 uv((x + half[ra]) / (2.0f * half[ra]),
                                 (y + half[ua]) / (2.0f * half[ua]));
                mesh.vertices.push_back({core + normal * radius, normal, uv});
            }
        }
        AddGrid(mesh, first, static_cast<int>(xs.size()) - 1, static_cast<int>(ys.size()) - 1);
    }
    return Finish(std::move(mesh), "RoundedBox");
}

namespace {

// One shape's parameters in the shape's own words: every size is positive, every count of steps
// has its bounds.
class ParamReader {
  public:
    ParamReader(const nlohmann::json& description, const std::string& shape, std::string& error)
        : reader_(description, Reader::QuotingKeys(shape + ": "), error) {
        reader_.Allow({"shape"});
    }

    bool Positive(const char* key, float fallback, float& out) {
        out = fallback;
        return reader_.Number(key, kPositive, "a positive number", out);
    }
    bool NonNegative(const char* key, float fallback, float& out) {
        out = fallback;
        return reader_.Number(key, {0.0, kPositive.high}, "a number of 0 or more", out);
    }
    bool Integer(const char* key, int fallback, int least, int most, int& out) {
        out = fallback;
        return reader_.Integer(key, least, most, out);
    }

    // A number for a cube or [x, y, z], every side positive.
    bool Size(const char* key, const Vector3& fallback, Vector3& out) {
        const nlohmann::json* value = reader_.Find(key);
        out = fallback;
        if (value == nullptr) {
            return true;
        }
        const auto positive = [](const nlohmann::json& v) { return Reader::Holds(v, kPositive); };
        if (positive(*value)) {
            out = Vector3(value->get<float>());
            return true;
        }
        if (value->is_array() && value->size() == 3 &&
            std::all_of(value->begin(), value->end(), positive)) {
            out = Vector3((*value)[0].get<float>(), (*value)[1].get<float>(),
                          (*value)[2].get<float>());
            return true;
        }
        return Fail(key, "a positive number or [x, y, z] of positive numbers", *value);
    }

    bool NoOtherKeys() { return reader_.NoOtherKeys(); }
    bool Fail(const std::string& key, const std::string& expected, const nlohmann::json& got) {
        return reader_.Wrong(key, expected, got);
    }

  private:
    using Reader = ObjectReader<nlohmann::json>;
    // Up to a float's largest: 1e308 is a finite double but an infinite float, and every vertex
    // would be infinite.
    static constexpr NumberRange kPositive{0.0, std::numeric_limits<float>::max(), true};

    Reader reader_;
};

using ShapeReader = std::function<bool(ParamReader&, Mesh&)>;

// The defaults here are the built-ins: every shape fills the unit cube, rims slightly rounded as
// the game's look wants.
const std::map<std::string, ShapeReader>& ShapeReaders() {
    static const std::map<std::string, ShapeReader> readers = {
        {"Box",
         [](ParamReader& p, Mesh& mesh) {
             Vector3 size;
             if (!p.Size("size", Vector3(1.0f), size)) {
                 return false;
             }
             mesh = Box(size);
             return true;
         }},
        {"Plane",
         [](ParamReader& p, Mesh& mesh) {
             float width, depth;
             int subdivisions;
             if (!p.Positive("width", 1.0f, width) || !p.Positive("depth", 1.0f, depth) ||
                 !p.Integer("subdivisions", 1, 1, kMaxSteps, subdivisions)) {
                 return false;
             }
             mesh = Plane(width, depth, subdivisions);
             return true;
         }},
        {"Quad",
         [](ParamReader& p, Mesh& mesh) {
             float width, height;
             if (!p.Positive("width", 1.0f, width) || !p.Positive("height", 1.0f, height)) {
                 return false;
             }
             mesh = Quad(width, height);
             return true;
         }},
        {"Cylinder",
         [](ParamReader& p, Mesh& mesh) {
             float radius, height, bevel;
             int segments;
             if (!p.Positive("radius", 0.5f, radius) || !p.Positive("height", 1.0f, height) ||
                 !p.Integer("segments", 24, 3, kMaxSteps, segments) ||
                 !p.NonNegative("bevel", 0.05f, bevel)) {
                 return false;
             }
             mesh = Cylinder(radius, height, segments, bevel);
             return true;
         }},
        {"Cone",
         [](ParamReader& p, Mesh& mesh) {
             float radius, height;
             int segments;
             if (!p.Positive("radius", 0.5f, radius) || !p.Positive("height", 1.0f, height) ||
                 !p.Integer("segments", 24, 3, kMaxSteps, segments)) {
                 return false;
             }
             mesh = Cone(radius, height, segments);
             return true;
         }},
        {"Sphere",
         [](ParamReader& p, Mesh& mesh) {
             float radius;
             int rings, segments;
             if (!p.Positive("radius", 0.5f, radius) ||
                 !p.Integer("rings", 10, 2, kMaxSteps, rings) ||
                 !p.Integer("segments", 20, 3, kMaxSteps, segments)) {
                 return false;
             }
             mesh = Sphere(radius, rings, segments);
             return true;
         }},
        {"Torus",
         [](ParamReader& p, Mesh& mesh) {
             float major, minor;
             int segments, sides;
             if (!p.Positive("majorRadius", 0.375f, major) ||
                 !p.Positive("minorRadius", 0.125f, minor) ||
                 !p.Integer("segments", 20, 3, kMaxSteps, segments) ||
                 !p.Integer("sides", 12, 3, kMaxSteps, sides)) {
                 return false;
             }
             if (minor >= major) {
                 // The tube would pass through the axis and turn itself inside out.
                 return p.Fail("minorRadius", "less than majorRadius " + std::to_string(major),
                               minor);
             }
             mesh = Torus(major, minor, segments, sides);
             return true;
         }},
        {"RoundedBox",
         [](ParamReader& p, Mesh& mesh) {
             Vector3 size;
             float radius;
             int cornerSegments;
             if (!p.Size("size", Vector3(1.0f), size) || !p.NonNegative("radius", 0.1f, radius) ||
                 !p.Integer("cornerSegments", 4, 1, 32, cornerSegments)) {
                 return false;
             }
             mesh = RoundedBox(size, radius, cornerSegments);
             return true;
         }},
    };
    return readers;
}

Mesh Describe(const nlohmann::json& description, std::string& error) {
    const auto& readers = ShapeReaders();
    std::string shapes;
    for (const auto& [name, reader] : readers) {
        shapes += (shapes.empty() ? "" : ", ") + name;
    }
    if (!description.is_object()) {
        error = "mesh description must be an object with a 'shape' (" + shapes + "), got " +
                description.dump();
        return Mesh{};
    }
    auto shape = description.find("shape");
    auto reader = shape != description.end() && shape->is_string()
                      ? readers.find(shape->get<std::string>())
                      : readers.end();
    if (reader == readers.end()) {
        error = "mesh description: 'shape' must be one of " + shapes + ", got " +
                (shape == description.end() ? std::string("nothing") : shape->dump());
        return Mesh{};
    }
    ParamReader params(description, reader->first, error);
    Mesh mesh;
    if (!reader->second(params, mesh) || !params.NoOtherKeys()) {
        return Mesh{};
    }
    return mesh;
}

}  // namespace

Result<Mesh> FromDescription(const nlohmann::json& description) {
    std::string error;
    Mesh mesh = Describe(description, error);
    if (!error.empty()) {
        return Fail(error);
    }
    return mesh;
}

namespace {

// Each description's shape by its name. Kept in a magic static by the callers, so the shapes are
// built together on first use, safely even if two threads ask at once.
std::map<std::string, Mesh> BuildShapes(const std::vector<nlohmann::json>& descriptions) {
    std::map<std::string, Mesh> meshes;
    for (const nlohmann::json& description : descriptions) {
        meshes.emplace(description["shape"].get<std::string>(), *FromDescription(description));
    }
    return meshes;
}

const Mesh* Find(const std::map<std::string, Mesh>& shapes, const std::string& name) {
    auto it = shapes.find(name);
    return it == shapes.end() ? nullptr : &it->second;
}

}  // namespace

const Mesh* BuiltIn(const std::string& name) {
    static const std::map<std::string, Mesh> shapes = [] {
        std::vector<nlohmann::json> descriptions;
        for (const auto& [shape, reader] : ShapeReaders()) {
            descriptions.push_back({{"shape", shape}});
        }
        return BuildShapes(descriptions);
    }();
    return Find(shapes, name);
}

const Mesh* CoarseBuiltIn(const std::string& name) {
    static const std::map<std::string, Mesh> shapes = BuildShapes({
        {{"shape", "Cylinder"}, {"segments", 12}, {"bevel", 0}},
        {{"shape", "Cone"}, {"segments", 12}},
        {{"shape", "Sphere"}, {"rings", 6}, {"segments", 12}},
        {{"shape", "Torus"}, {"segments", 12}, {"sides", 8}},
        {{"shape", "RoundedBox"}, {"cornerSegments", 2}},
    });
    return Find(shapes, name);
}

}  // namespace engine::MeshFactory
