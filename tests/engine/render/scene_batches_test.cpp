#include "engine/render/scene_batches.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_factory.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/occluder_fade.h"
#include "engine/render/render_assets.h"
#include "engine/render/scene_view.h"
#include "engine/runtime/engine.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

// A portrait phone: from the camera at the origin looking along +z with its 60 degree field,
// the view at z 10 spans x from -3.25 to 3.25.
constexpr float Aspect = 9.0f / 16.0f;

class SceneBatchesTest : public testing_support::EngineTest {
  protected:
    // Gather dereferences the main camera, so one has to exist before a test body runs. It keeps
    // its default place and settings, on which the numbers in the cases rest.
    SceneBatchesTest() { engine().CreateGameObject("Camera")->AddComponent<Camera>(); }

    // A renderer of `mesh` in `material` at `position`; its transform, to turn or scale.
    Transform* Place(const char* mesh, const Vector3& position,
                     std::shared_ptr<Material> material = std::make_shared<Material>()) {
        GameObject* object = engine().CreateGameObject(mesh);
        object->transform()->SetPosition(position);
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->mesh.path = mesh;
        // The default argument is evaluated at each call, so two objects placed without a material
        // have two different ones.
        renderer->SetSharedMaterial(0, std::move(material));
        return object->transform();
    }

    // The scene and its main camera are read anew at each call; the assets carry over.
    SceneBatches Gather() {
        return SceneBatches::Gather(SceneView::Collect(engine()), *Camera::main(engine()), Aspect,
                                    assets);
    }

    // Kept for the whole test: FindMesh on it has to give back the very meshes that the batches
    // point to.
    RenderAssets assets;
};

struct Placed {
    const char* mesh;
    // Index into the test's pair of materials, so 0 or 1.
    int material;
    float z;
};

struct OrderCase {
    const char* name;
    std::vector<Placed> objects;
    // Per batch, the depths of its places, in the order drawn.
    std::vector<std::vector<float>> drawn;
};

class OpaqueOrderTest : public SceneBatchesTest, public testing::WithParamInterface<OrderCase> {};

TEST_P(OpaqueOrderTest, BatchesAndTheirPlacesGoNearToFar) {
    // The two are alike in content but separate objects, and boxes in different ones land in
    // different batches.
    const std::shared_ptr<Material> materials[2] = {std::make_shared<Material>(),
                                                    std::make_shared<Material>()};
    for (const Placed& placed : GetParam().objects) {
        Place(placed.mesh, {0.0f, 0.0f, placed.z}, materials[placed.material]);
    }
    const SceneBatches batches = Gather();
    std::vector<std::vector<float>> drawn;
    for (const MeshBatch& batch : batches.opaque) {
        std::vector<float>& depths = drawn.emplace_back();
        for (const MeshInstance& instance : batch.instances) {
            // Column 3 of the model matrix is the translation. With the camera at the origin
            // looking along +z, its z is the depth.
            depths.push_back(instance.model[3].z);
        }
    }
    // Comparing the nested lists checks the grouping, the order of the batches and the order
    // within each at once. With boxes at 40 and 2 in one material and at 10 in the other, {2, 40}
    // comes before {10}: the nearest place, 2, decides, though 40 lies behind 10.
    EXPECT_EQ(drawn, GetParam().drawn);
}

// The case names become part of the test names, where GoogleTest takes no spaces and no duplicates
// within a suite.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpaqueOrderTest,
    testing::Values(OrderCase{"FarGroundAfterNearBoxes",
                              {{"Box", 0, 200.0f}, {"Sphere", 0, 5.0f}, {"Cylinder", 0, 9.0f}},
                              {{5.0f}, {9.0f}, {200.0f}}},
                    OrderCase{"PlacesOfOneBatchNearToFar",
                              {{"Box", 0, 30.0f}, {"Box", 0, 3.0f}, {"Box", 0, 12.0f}},
                              {{3.0f, 12.0f, 30.0f}}},
                    OrderCase{"ABatchGoesByItsNearestPlace",
                              {{"Box", 0, 40.0f}, {"Box", 1, 10.0f}, {"Box", 0, 2.0f}},
                              {{2.0f, 40.0f}, {10.0f}}}),
    [](const testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

struct DetailCase {
    const char* name;
    const char* mesh;
    float z;
    float scale;
    // Whether the mesh with fewer indices is expected in place of the one found under the path.
    bool coarse;
};

class DetailTest : public SceneBatchesTest, public testing::WithParamInterface<DetailCase> {};

// A unit shape's radius is 0.87: at the camera's 60 degrees it spans 2.5 % of the screen's
// height about 30 units away.
TEST_P(DetailTest, SmallOnScreenBuiltInsDrawCoarse) {
    // Size on screen goes with radius over distance: a cylinder of scale 2 at 40 looks as large as
    // one of scale 1 at 20, so it stays detailed, while scale 1 at 40 turns coarse.
    Place(GetParam().mesh, {0.0f, 0.0f, GetParam().z})->SetLocalScale(Vector3(GetParam().scale));
    const SceneBatches batches = Gather();
    ASSERT_EQ(batches.opaque.size(), 1u);
    const Mesh* drawn = batches.opaque[0].mesh;
    // Null for a shape without a coarse form; the detailed mesh must then be drawn at any
    // distance.
    const Mesh* coarse = MeshFactory::CoarseBuiltIn(GetParam().mesh);
    EXPECT_EQ(drawn == coarse, GetParam().coarse);
    EXPECT_EQ(drawn == assets.FindMesh(GetParam().mesh), !GetParam().coarse);
    // The coarse mesh must save more than half of the indices yet keep the same bounds, or
    // swapping it in would change the extent of the shape.
    if (coarse != nullptr) {
        const Mesh& detailed = *assets.FindMesh(GetParam().mesh);
        EXPECT_LT(coarse->indices.size(), detailed.indices.size() / 2);
        EXPECT_EQ(coarse->boundsMin, detailed.boundsMin);
        EXPECT_EQ(coarse->boundsMax, detailed.boundsMax);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DetailTest,
    testing::Values(DetailCase{"NearCylinder", "Cylinder", 20.0f, 1.0f, false},
                    DetailCase{"FarCylinder", "Cylinder", 40.0f, 1.0f, true},
                    DetailCase{"FarButLargeCylinder", "Cylinder", 40.0f, 2.0f, false},
                    DetailCase{"FarRoundedBox", "RoundedBox", 100.0f, 1.0f, true},
                    DetailCase{"FarSphere", "Sphere", 100.0f, 1.0f, true},
                    DetailCase{"FarBoxHasNothingToLeaveOut", "Box", 100.0f, 1.0f, false}),
    [](const testing::TestParamInfo<DetailCase>& info) { return std::string(info.param.name); });

struct CullCase {
    const char* name;
    Vector3 position;
    Vector3 scale;
    float yawDegrees;
    bool drawn;
};

class CullingTest : public SceneBatchesTest, public testing::WithParamInterface<CullCase> {};

TEST_P(CullingTest, OnlyWhatMayBeInViewIsDrawn) {
    const CullCase& c = GetParam();
    // At z 10 a unit box at x 3.6 reaches in to 3.1, inside the edge at 3.25, and is drawn; at x 5
    // it ends at 4.5 and is not. The box of length 20 at x 8 spans x from -2 to 18 when turned by
    // 90 degrees. Unturned it spans 7.5 to 8.5, outside even at its far end, z 20, where the view
    // reaches 6.5.
    Transform* box = Place("Box", c.position);
    box->SetLocalScale(c.scale);
    box->SetRotation(glm::angleAxis(glm::radians(c.yawDegrees), Vector3(0, 1, 0)));
    const SceneBatches batches = Gather();
    // A culled box must leave no empty batch behind and must not be counted as a mesh object
    // either.
    EXPECT_EQ(batches.opaque.size(), c.drawn ? 1u : 0u);
    EXPECT_EQ(batches.meshObjects, c.drawn ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CullingTest,
    testing::Values(CullCase{"InFront", {0, 0, 10}, Vector3(1), 0, true},
                    CullCase{"Behind", {0, 0, -5}, Vector3(1), 0, false},
                    CullCase{"BeyondTheFarPlane", {0, 0, 1005}, Vector3(1), 0, false},
                    CullCase{"BesideTheView", {5, 0, 10}, Vector3(1), 0, false},
                    CullCase{"AboveTheView", {0, 8, 10}, Vector3(1), 0, false},
                    CullCase{"AcrossTheSideEdge", {3.6f, 0, 10}, Vector3(1), 0, true},
                    CullCase{"AcrossTheNearPlane", {0, 0, 0}, Vector3(1), 0, true},
                    // The centre is behind the camera; the far end reaches into the view.
                    CullCase{"LongWithItsCentreBehind", {0, 0, -10}, {1, 1, 40}, 0, true},
                    // Turned a quarter round, the long side lies across the view.
                    CullCase{"TurnedIntoTheView", {8, 0, 10}, {1, 1, 20}, 90, true},
                    CullCase{"TurnedAlongsideTheView", {8, 0, 10}, {1, 1, 20}, 0, false}),
    [](const testing::TestParamInfo<CullCase>& info) { return std::string(info.param.name); });

struct FadeCase {
    const char* name;
    float z;  // of the fading object, whose child box stands a unit nearer
    bool enabled;
    // The child's opacity; 1 draws it among the opaque ones.
    float opacity;
};

class FadeTest : public SceneBatchesTest, public testing::WithParamInterface<FadeCase> {};

// By the fading object's own depth (solid from 14 out, 0.3 from 10 in), for its children too;
// what the camera sees beside it stays solid.
TEST_P(FadeTest, AnOccluderNearTheCameraIsDrawnAsGlass) {
    const FadeCase& c = GetParam();
    GameObject* gate = engine().CreateGameObject("Gate");
    gate->transform()->SetPosition({0.0f, 0.0f, c.z});
    auto* fade = gate->AddComponent<OccluderFade>();
    // Between the two depths the opacity runs evenly: at 12, halfway, it is 1 - 0.5 * 0.7 = 0.65.
    // By its own depth of 11 the child would get 0.475, so this case tells the two rules apart.
    fade->startDepth = 14.0f;
    fade->fullDepth = 10.0f;
    fade->opacity = 0.3f;
    fade->SetEnabled(c.enabled);
    // Placed in world terms first and then hung under the gate; it has to keep its world position
    // to stand a unit nearer.
    Place("Box", {0.0f, 0.0f, c.z - 1.0f})->SetParent(gate->transform(), true);
    Place("Sphere", {0.0f, 2.0f, 12.0f});
    const SceneBatches batches = Gather();
    // Box and sphere have different meshes, so a solid box makes a second opaque batch. A fading
    // box moves to the transparent list and leaves the sphere's batch alone here.
    ASSERT_EQ(batches.opaque.size(), c.opacity < 1.0f ? 1u : 2u);
    EXPECT_TRUE(std::any_of(batches.opaque.begin(), batches.opaque.end(), [&](const MeshBatch& b) {
        return b.mesh == assets.FindMesh("Sphere");
    }));
    ASSERT_EQ(batches.transparent.size(), c.opacity < 1.0f ? 1u : 0u);
    // The fatal size check above makes sure there is a batch before front() is called.
    if (c.opacity < 1.0f) {
        EXPECT_NEAR(batches.transparent.front().instances.front().tint.a, c.opacity, 1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FadeTest,
    testing::Values(FadeCase{"Far", 20.0f, true, 1.0f}, FadeCase{"AtTheStart", 14.0f, true, 1.0f},
                    FadeCase{"Halfway", 12.0f, true, 0.65f},
                    FadeCase{"AtTheFullDepth", 10.0f, true, 0.3f},
                    FadeCase{"Nearer", 3.0f, true, 0.3f}, FadeCase{"Disabled", 3.0f, false, 1.0f}),
    [](const testing::TestParamInfo<FadeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A draw list as plain values, to compare one gather with another.
std::vector<std::pair<const Mesh*, std::vector<float>>> Drawn(const std::vector<MeshBatch>& list) {
    std::vector<std::pair<const Mesh*, std::vector<float>>> drawn;
    for (const MeshBatch& batch : list) {
        std::vector<float>& depths = drawn.emplace_back(batch.mesh, std::vector<float>()).second;
        for (const MeshInstance& instance : batch.instances) {
            depths.push_back(instance.model[3].z);
        }
    }
    return drawn;
}

// The renderer gathers each frame into the lists of the last and keeps each renderer's mesh
// between frames: what changed since (a mesh swapped, an object gone, glass added) must show
// as a fresh gather shows it, with nothing of the last frame left over.
TEST_F(SceneBatchesTest, AGatherIntoLastFramesListsEqualsAFreshOne) {
    const std::shared_ptr<Material> glass = std::make_shared<Material>();
    glass->transparent = true;
    Transform* swapped = Place("Box", {0.0f, 0.0f, 8.0f});
    Transform* gone = Place("Sphere", {0.0f, 0.0f, 6.0f});
    Place("Box", {0.0f, 1.0f, 12.0f});
    SceneView view;
    SceneBatches kept;
    const Camera& camera = *Camera::main(engine());
    view.Recollect(engine());
    kept.Regather(view, camera, Aspect, assets);
    ASSERT_EQ(Drawn(kept.opaque), Drawn(Gather().opaque));

    swapped->GetComponent<MeshRenderer>()->mesh.path = "Cylinder";
    gone->gameObject()->SetActive(false);
    Place("Box", {0.0f, 0.0f, 20.0f}, glass);
    view.Recollect(engine());
    kept.Regather(view, camera, Aspect, assets);
    const SceneBatches fresh = Gather();
    EXPECT_EQ(Drawn(kept.opaque), Drawn(fresh.opaque));
    EXPECT_EQ(Drawn(kept.transparent), Drawn(fresh.transparent));
    EXPECT_EQ(kept.meshObjects, fresh.meshObjects);
    ASSERT_EQ(kept.opaque.size(), 2u);
    EXPECT_EQ(kept.opaque.front().mesh, assets.FindMesh("Cylinder"));
    EXPECT_EQ(kept.transparent.size(), 1u);
}

}  // namespace
}  // namespace engine
