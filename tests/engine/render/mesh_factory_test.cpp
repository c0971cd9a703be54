/*
 * Checks generated meshes as geometry, as seen by a camera and as built from JSON. A table of
 * shapes feeds one fixture, which builds a mesh for each case, and its tests walk the triangles
 * for normals, winding, bounds and matching edges. A separate test projects the built-in shapes
 * with a left-handed camera, tying the index order of a mesh to the side that culling keeps. The
 * last tests compare described meshes with directly built ones and look for telling words in the
 * errors of refused descriptions.
 */
#include "engine/render/mesh_factory.h"

#include <gtest/gtest.h>

#include "support/result_helpers.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

using Json = nlohmann::json;

// One shape with the measurements its mesh must have. The table holds a function instead of a
// mesh, so the mesh is built when a test runs, and no two tests share one.
struct ShapeCase {
    std::string name;
    std::function<Mesh()> build;
    Vector3 min;
    Vector3 max;
    // Edges that only one triangle has: the rim of an open sheet; none for a closed shape.
    int borderEdges;
    // The point each vertex's normal must lead away from: the centre for convex shapes.
    std::function<Vector3(const Vector3& position)> core;
};

// For shapes around the origin. Position minus core is then the position itself, so a normal
// passes when it leans the same way as its own vertex.
Vector3 Origin(const Vector3&) {
    return Vector3(0.0f);
}

// Makes position minus core equal to `side` at every vertex, which asks a flat sheet to have its
// normals on that side wherever the vertex lies. With side (0, 1, 0), the vertex (0.5, 0, 0.5)
// gets the core (0.5, -1, 0.5), and the difference is (0, 1, 0) again.
auto Below(const Vector3& side) {
    return [side](const Vector3& p) { return p - side; };
}

// Finds the nearest point on the circle inside the tube: the position is flattened to y = 0 and
// stretched to the major radius. With 0.375, the vertex (0.5, 0, 0) gets (0.375, 0, 0), leaving
// 0.125 outwards. A vertex on the y axis would have no direction to normalise, so this suits only
// rings with an open middle.
auto TubeCentre(float majorRadius) {
    return [majorRadius](const Vector3& p) {
        return majorRadius * glm::normalize(Vector3(p.x, 0.0f, p.z));
    };
}

// GoogleTest finds this by argument-dependent lookup. Without it, a failing case would be printed
// as raw bytes instead of its name.
void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

// Border edges are counted in one direction each: a single square has 4, and the plane cut 3 by 3
// has 3 on each of its 4 sides, so 12. Arguments out of range are listed with the bounds they must
// still give; Sphere(1, 0, -5) has to measure the same as Sphere(1, 2, 3).
std::vector<ShapeCase> ShapeCases() {
    // The pointer is dereferenced unchecked, so the name must be one that BuiltIn knows. The mesh
    // is returned as a copy, which keeps the tests off the cached one.
    auto builtIn = [](const char* name) { return [name] { return *MeshFactory::BuiltIn(name); }; };
    const Vector3 h(0.5f);
    // The coarsest sphere has three points around its equator, at 0, 120 and 240 degrees. Their x
    // is 1, -0.5 and -0.5, their z is 0, s and -s, which is why its bounds stop short of the
    // radius on three sides.
    const float s = 0.8660254f;  // sin 120 degrees
    using namespace MeshFactory;
    // clang-format off
    return {
        {"BuiltInBox",        builtIn("Box"),        -h, h, 0, Origin},
        {"BuiltInPlane",      builtIn("Plane"),      {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, 4, Below({0, 1, 0})},
        {"BuiltInQuad",       builtIn("Quad"),       {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, 4, Below({0, 0, -1})},
        {"BuiltInCylinder",   builtIn("Cylinder"),   -h, h, 0, Origin},
        {"BuiltInCone",       builtIn("Cone"),       -h, h, 0, Origin},
        {"BuiltInSphere",     builtIn("Sphere"),     -h, h, 0, Origin},
        {"BuiltInTorus",      builtIn("Torus"),      {-0.5f, -0.125f, -0.5f}, {0.5f, 0.125f, 0.5f}, 0, TubeCentre(0.375f)},
        {"BuiltInRoundedBox", builtIn("RoundedBox"), -h, h, 0, Origin},
        {"BoxOfUnequalSides",        [] { return Box({2, 1, 0.5f}); },             {-1, -0.5f, -0.25f}, {1, 0.5f, 0.25f}, 0, Origin},
        {"PlaneSubdivided",          [] { return Plane(2, 4, 3); },                {-1, 0, -2}, {1, 0, 2}, 12, Below({0, 1, 0})},
        {"CylinderSharpRims",        [] { return Cylinder(1, 0.5f, 24, 0); },      {-1, -0.25f, -1}, {1, 0.25f, 1}, 0, Origin},
        {"CylinderBevelTooLarge",    [] { return Cylinder(1, 0.5f, 8, 10); },      {-1, -0.25f, -1}, {1, 0.25f, 1}, 0, Origin},
        {"ConeWideAndFlat",          [] { return Cone(2, 1, 4); },                 {-2, -0.5f, -2}, {2, 0.5f, 2}, 0, Origin},
        {"SphereCoarsest",           [] { return Sphere(1, 2, 3); },               {-0.5f, -1, -s}, {1, 1, s}, 0, Origin},
        {"SphereCountsBelowMinimum", [] { return Sphere(1, 0, -5); },              {-0.5f, -1, -s}, {1, 1, s}, 0, Origin},
        {"TorusThinTube",            [] { return Torus(1, 0.1f, 8, 8); },          {-1.1f, -0.1f, -1.1f}, {1.1f, 0.1f, 1.1f}, 0, TubeCentre(1.0f)},
        {"RoundedBoxFullyRound",     [] { return RoundedBox(Vector3(1), 0.9f, 3); }, -h, h, 0, Origin},
        {"RoundedBoxThinSlab",       [] { return RoundedBox({2, 0.4f, 1}, 0.2f, 2); }, {-1, -0.2f, -0.5f}, {1, 0.2f, 0.5f}, 0, Origin},
        {"RoundedBoxNoRadius",       [] { return RoundedBox(Vector3(1), 0, 4); },  -h, h, 0, Origin},
    };
    // clang-format on
}

class ShapeTest : public ::testing::TestWithParam<ShapeCase> {
  protected:
    void SetUp() override { mesh = GetParam().build(); }

    // Triangle t owns the index slots 3t to 3t + 2, so corner 2 of triangle 4 is read from slot
    // 14. Neither lookup is range-checked here.
    Vector3 Corner(size_t triangle, int corner) const {
        return mesh.vertices[mesh.indices[triangle * 3 + static_cast<size_t>(corner)]].position;
    }
    // The sum is not divided by three, because its caller needs only the sign of a dot product,
    // which the length does not change.
    Vector3 MeanNormal(size_t triangle) const {
        Vector3 sum(0.0f);
        for (int k = 0; k < 3; ++k) {
            sum += mesh.vertices[mesh.indices[triangle * 3 + static_cast<size_t>(k)]].normal;
        }
        return sum;
    }

    Mesh mesh;
};

void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST_P(ShapeTest, VerticesAndIndicesAreWellFormed) {
    ASSERT_FALSE(mesh.Empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    std::vector<bool> used(mesh.vertices.size(), false);
    for (uint32_t index : mesh.indices) {
        // Stops the test before the index is used to write into `used`, where a value past the end
        // would be undefined behaviour.
        ASSERT_LT(index, mesh.vertices.size());
        used[index] = true;
    }
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vertex& v = mesh.vertices[i];
        SCOPED_TRACE("vertex " + std::to_string(i));
        EXPECT_TRUE(used[i]) << "no triangle uses it";
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        // Position minus core points out of the shape. The small positive limit also refuses a
        // normal that lies flat along the surface.
        EXPECT_GT(glm::dot(v.normal, v.position - GetParam().core(v.position)), 1e-6f)
            << "normal points inwards";
        EXPECT_GE(v.uv.x, 0.0f);
        EXPECT_LE(v.uv.x, 1.0f);
        EXPECT_GE(v.uv.y, 0.0f);
        EXPECT_LE(v.uv.y, 1.0f);
    }
}

// The rule stated in mesh.h: cross(c - a, b - a) points where the normals do.
TEST_P(ShapeTest, WindingAgreesWithNormals) {
    for (size_t t = 0; t < mesh.TriangleCount(); ++t) {
        const Vector3 a = Corner(t, 0);
        // The order is c before b, the reverse of the common formula. With a at the origin, b =
        // (1, 0, 0) and c = (0, 0, 1) this gives (0, 1, 0), a triangle facing up.
        const Vector3 face = glm::cross(Corner(t, 2) - a, Corner(t, 1) - a);
        // The length is twice the area. A triangle squeezed to a line gives a zero vector, whose
        // direction would say nothing about its winding.
        ASSERT_GT(glm::length(face), 1e-7f) << "triangle " << t << " has no area";
        EXPECT_GT(glm::dot(face, MeanNormal(t)), 0.0f) << "triangle " << t << " is wound inwards";
    }
}

TEST_P(ShapeTest, BoundsCoverTheShapeExactly) {
    ExpectNear(mesh.boundsMin, GetParam().min, "min");
    ExpectNear(mesh.boundsMax, GetParam().max, "max");
    Mesh recalculated = mesh;
    // 42 lies outside every shape in the table. A recalculation that only widened the old box
    // would keep it as the maximum and fail below.
    recalculated.boundsMin = recalculated.boundsMax = Vector3(42.0f);
    recalculated.RecalculateBounds();
    EXPECT_EQ(recalculated.boundsMin, mesh.boundsMin);
    EXPECT_EQ(recalculated.boundsMax, mesh.boundsMax);
}

// A crack between a cap and a side, or one flipped triangle, shows as an edge that no
// neighbouring triangle walks the other way.
TEST_P(ShapeTest, EdgesPairUpExceptOnTheRim) {
    using Key = std::tuple<long, long, long>;
    // Corners are matched by position, not by index, because a hard edge or a texture seam needs
    // several vertices at one place. Rounding to a ten-thousandth hides float noise: 0.50001 and
    // 0.5 both give 5000.
    auto key = [](const Vector3& p) {
        return Key(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
    };
    std::map<std::pair<Key, Key>, int> edges;
    for (size_t t = 0; t < mesh.TriangleCount(); ++t) {
        for (int k = 0; k < 3; ++k) {
            // The edge is stored in the direction its triangle walks it, and the remainder closes
            // the loop from corner 2 back to corner 0.
            ++edges[{key(Corner(t, k)), key(Corner(t, (k + 1) % 3))}];
        }
    }
    int unmatched = 0;
    for (const auto& [edge, count] : edges) {
        auto reverse = edges.find({edge.second, edge.first});
        // Neighbours wound alike walk their shared edge in opposite directions, so each direction
        // needs its reverse equally often. A flipped triangle walks the same way as its
        // neighbours, giving a count of 2 with no reverse. A rim edge has no entry for its reverse
        // and adds one.
        unmatched += reverse == edges.end() || reverse->second != count ? 1 : 0;
    }
    EXPECT_EQ(unmatched, GetParam().borderEdges);
}

// The names become part of the test names, so GoogleTest needs them unique and without spaces.
INSTANTIATE_TEST_SUITE_P(Shapes, ShapeTest, ::testing::ValuesIn(ShapeCases()),
                         [](const auto& info) { return info.param.name; });

// Renders the built-in shapes through the camera the GL backend builds, from all around: what
// faces the camera (by the shape's own normals) must come out counter-clockwise on screen and the
// rest clockwise, so that glFrontFace(GL_CCW) with back-face culling keeps the visible side.
TEST(MeshWinding, FacesTowardTheCameraSurviveBackFaceCulling) {
    const glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(60.0f), 1.0f, 0.1f, 100.0f);
    const Vector3 eyes[] = {{0, 0, -6}, {0, 0, 6},  {6, 0, 0},  {-6, 0, 0},
                            {0, 6, 0},  {0, -6, 0}, {4, 3, -4}, {-3, -4, 4}};
    for (const char* name :
         {"Box", "Plane", "Quad", "Cylinder", "Cone", "Sphere", "Torus", "RoundedBox"}) {
        SCOPED_TRACE(name);
        const Mesh& mesh = *MeshFactory::BuiltIn(name);
        auto corner = [&](size_t t, int k) {
            return mesh.vertices[mesh.indices[t * 3 + static_cast<size_t>(k)]];
        };
        int checked = 0;
        for (const Vector3& eye : eyes) {
            // An eye at 6 or -6 on the y axis looks straight along y, where an up vector of y
            // would leave the camera's sideways axis undefined. Those two eyes take z instead.
            const Vector3 up = std::abs(eye.y) > 5.0f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
            const glm::mat4 clip = projection * glm::lookAtLH(eye, Vector3(0.0f), up);
            for (size_t t = 0; t < mesh.TriangleCount(); ++t) {
                Vector2 screen[3];
                Vector3 normal(0.0f);
                Vector3 centroid(0.0f);
                for (int k = 0; k < 3; ++k) {
                    const glm::vec4 c = clip * glm::vec4(corner(t, k).position, 1.0f);
                    // The eyes stand at least 6 from the centre and the shapes reach less than 1,
                    // so w is positive and the division cannot mirror a triangle.
                    screen[k] = Vector2(c.x, c.y) / c.w;
                    normal += corner(t, k).normal;
                    centroid += corner(t, k).position / 3.0f;
                }
                const Vector2 ab = screen[1] - screen[0];
                const Vector2 ac = screen[2] - screen[0];
                // Twice the signed area, positive for counter-clockwise with y up: ab = (1, 0) and
                // ac = (0, 1) give 1.
                const float area = ab.x * ac.y - ab.y * ac.x;
                // The cosine between the averaged normal and the direction to the eye. The limit
                // of 0.2 below drops triangles seen within about 12 degrees of edge-on.
                const float facing =
                    glm::dot(glm::normalize(normal), glm::normalize(eye - centroid));
                // Nearly edge-on triangles may go either way once smooth normals are averaged.
                if (std::abs(facing) < 0.2f) {
                    continue;
                }
                ++checked;
                EXPECT_EQ(area > 0.0f, facing > 0.0f)
                    << "triangle " << t << " seen from " << eye.x << ", " << eye.y << ", " << eye.z;
            }
        }
        // Counted over all the eyes together, since a flat sheet is skipped whole from the eyes
        // level with it.
        EXPECT_GT(checked, 0);
    }
}

TEST(MeshFactoryBuiltIn, GivesEachShapeOnceAndNothingForOtherNames) {
    for (const char* name :
         {"Box", "Plane", "Quad", "Cylinder", "Cone", "Sphere", "Torus", "RoundedBox"}) {
        SCOPED_TRACE(name);
        const Mesh* mesh = MeshFactory::BuiltIn(name);
        ASSERT_NE(mesh, nullptr);
        // The addresses are compared, so an equal mesh built a second time would fail.
        EXPECT_EQ(mesh, MeshFactory::BuiltIn(name)) << "built again instead of cached";
        EXPECT_EQ(mesh->name, name);
        // Dozens of these share a screen on a phone.
        EXPECT_LT(mesh->vertices.size(), 1000u);
    }
    EXPECT_EQ(MeshFactory::BuiltIn("box"), nullptr);
    EXPECT_EQ(MeshFactory::BuiltIn(""), nullptr);
}

// Compares exactly, because a description should reach the same generator with the same floats as
// a direct call. The size check comes first since the loop indexes both lists.
void ExpectSameGeometry(const Mesh& actual, const Mesh& expected) {
    ASSERT_EQ(actual.vertices.size(), expected.vertices.size());
    EXPECT_EQ(actual.indices, expected.indices);
    for (size_t i = 0; i < actual.vertices.size(); ++i) {
        ASSERT_EQ(actual.vertices[i].position, expected.vertices[i].position) << "vertex " << i;
    }
}

TEST(MeshFactoryFromDescription, BuildsWhatTheFactoryBuilds) {
    // These cases also fix the defaults and short forms: the torus leaves out one count and must
    // get 20, a size of 2 means 2 on all three sides, and a sphere with no sizes equals the
    // built-in one.
    const std::vector<std::pair<Json, Mesh>> cases = {
        {{{"shape", "Cylinder"}, {"radius", 1}, {"height", 0.5}, {"segments", 24}, {"bevel", 0.05}},
         MeshFactory::Cylinder(1, 0.5f, 24, 0.05f)},
        {{{"shape", "Box"}, {"size", {2, 1, 3}}}, MeshFactory::Box({2, 1, 3})},
        {{{"shape", "RoundedBox"}, {"size", 2}, {"radius", 0.3}, {"cornerSegments", 2}},
         MeshFactory::RoundedBox(Vector3(2), 0.3f, 2)},
        {{{"shape", "Torus"}, {"majorRadius", 2}, {"minorRadius", 0.5}, {"sides", 5}},
         MeshFactory::Torus(2, 0.5f, 20, 5)},
        {{{"shape", "Sphere"}}, *MeshFactory::BuiltIn("Sphere")},
    };
    for (const auto& [description, expected] : cases) {
        SCOPED_TRACE(description.dump());
        std::string error;
        const Mesh mesh =
            testing_support::ValueOr(MeshFactory::FromDescription(description), error);
        EXPECT_EQ(error, "");
        ExpectSameGeometry(mesh, expected);
    }
}

// A description that must be refused, and the words its message must contain; their order in the
// message is not checked.
struct BadMesh {
    std::string name;
    Json description;
    std::vector<std::string> fragments;
};

void PrintTo(const BadMesh& c, std::ostream* os) {
    *os << c.name;
}

class MeshFactoryBadDescriptionTest : public ::testing::TestWithParam<BadMesh> {};

TEST_P(MeshFactoryBadDescriptionTest, FailsSayingWhatIsWrong) {
    std::string error;
    const Mesh mesh =
        testing_support::ValueOr(MeshFactory::FromDescription(GetParam().description), error);
    // A refusal must not leave a half-built mesh behind, so vertices are checked as well as
    // Empty().
    EXPECT_TRUE(mesh.Empty());
    EXPECT_TRUE(mesh.vertices.empty());
    for (const std::string& fragment : GetParam().fragments) {
        EXPECT_NE(error.find(fragment), std::string::npos) << error;
    }
}

// Braced pairs that start with a string become a JSON object, so the first case has to ask for an
// array explicitly. Several cases sit right at a limit: 2 segments where 3 is the least, and a
// tube exactly as thick as its ring. 1e39 and 1e308 are valid doubles, but lie beyond the largest
// float, about 3.4e38.
const BadMesh kBadMeshes[] = {
    {"NotAnObject", Json::array({"Box"}), {"object", "shape"}},
    {"NoShape", {{"radius", 1}}, {"'shape'", "Cylinder", "nothing"}},
    {"UnknownShape", {{"shape", "Teapot"}}, {"Teapot", "RoundedBox"}},
    {"ShapeNotAString", {{"shape", 3}}, {"'shape'", "3"}},
    {"NegativeRadius", {{"shape", "Cylinder"}, {"radius", -1}}, {"Cylinder", "'radius'", "-1"}},
    {"ZeroHeight", {{"shape", "Cone"}, {"height", 0}}, {"Cone", "'height'", "positive"}},
    {"RadiusNotANumber", {{"shape", "Sphere"}, {"radius", true}}, {"'radius'", "true"}},
    {"TooFewSegments", {{"shape", "Cylinder"}, {"segments", 2}}, {"'segments'", "3 to 256"}},
    {"FractionalSegments", {{"shape", "Sphere"}, {"rings", 6.5}}, {"'rings'", "integer"}},
    {"NegativeBevel", {{"shape", "Cylinder"}, {"bevel", -0.1}}, {"'bevel'", "0 or more"}},
    {"SizeOfTwo", {{"shape", "Box"}, {"size", {1, 2}}}, {"Box", "'size'", "[x, y, z]"}},
    {"SizeWithNegativeSide", {{"shape", "RoundedBox"}, {"size", {1, -1, 1}}}, {"'size'"}},
    {"SizeBeyondAFloat", {{"shape", "Box"}, {"size", {1, 1e308, 1}}}, {"Box", "'size'"}},
    {"RadiusBeyondAFloat", {{"shape", "Sphere"}, {"radius", 1e39}}, {"'radius'", "positive"}},
    {"TubeThickerThanRing",
     {{"shape", "Torus"}, {"majorRadius", 0.5}, {"minorRadius", 0.5}},
     {"'minorRadius'", "majorRadius"}},
    {"MisspeltKey", {{"shape", "Cylinder"}, {"radious", 1}}, {"Cylinder", "'radious'", "radius"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, MeshFactoryBadDescriptionTest, ::testing::ValuesIn(kBadMeshes),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace engine
