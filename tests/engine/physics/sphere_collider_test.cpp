/*
 * Runs a table of shape pairs through the physics step and checks that two triggers enter each
 * other exactly when the row says they meet. A row is plain data; the fixture turns each of its
 * two shapes into an object with a trigger collider and an entry probe, then ticks once. The
 * result is read in two ways, by asking the physics for the pair and by looking at what each probe
 * heard. The probes are found by index, so the shapes have to be made in the order A, B.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/rotation.h"
#include "engine/physics/collider.h"
#include "physics_test_support.h"
#include "support/engine_fixture.h"

namespace engine::physics_test {
namespace {

// Ball and Cube fill just the first three members; the defaults below leave the shape centred,
// unturned and unscaled until With changes them.
struct Shape {
    bool sphere;
    Vector3 position;
    // Radius of a sphere, edge of a cube.
    float extent;
    // The offset goes through scale as well as turn: a centre at z = 1 under a z scale of 2 lands
    // at z = 2, which is 0.9 from a ball at 2.9.
    Vector3 center{0.0f};
    // In degrees. A unit cube turned by 45 about y has bounds reaching 0.71 in x and z, so their
    // corner is 0.20 from a ball at (0.85, 0, 0.85) and within its radius of 0.25.
    Vector3 euler{0.0f};
    // A ball takes its largest axis by absolute value: {-2, 1, 1} turns radius 0.5 into 1, and
    // with the other ball's 0.5 that reaches a centre 1.4 away.
    Vector3 scale{1.0f};
};

struct OverlapCase {
    std::string name;
    Shape a;
    Shape b;
    bool meets;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// OverlapCase.
void PrintTo(const OverlapCase& c, std::ostream* os) {
    *os << c.name;
}

Shape Ball(Vector3 position, float radius = 0.5f) {
    return {true, position, radius};
}
Shape Cube(Vector3 position, float edge = 1.0f) {
    return {false, position, edge};
}
// Works on its own copy, so position, kind and extent come through from the shape passed in.
Shape With(Shape s, Vector3 center, Vector3 euler, Vector3 scale) {
    s.center = center;
    s.euler = euler;
    s.scale = scale;
    return s;
}

// Unit shapes unless said otherwise: balls of radius 0.5, cubes of edge 1.
const std::vector<OverlapCase> OverlapCases = {
    {"BallsWithinTheirRadiiMeet", Ball({0, 0, 0}), Ball({0.9f, 0, 0}), true},
    {"BallsJustTouchingMeet", Ball({0, 0, 0}), Ball({0, 1, 0}), true},
    {"BallsApartMiss", Ball({0, 0, 0}), Ball({0, 0, 1.1f}), false},
    // Their bounds overlap (0.75 < 1 on each axis) but the centres are 1.06 apart.
    {"BallsOnTheDiagonalMissThoughTheirBoundsMeet", Ball({0, 0, 0}), Ball({0.75f, 0.75f, 0}),
     false},
    {"BallsOfDifferentSizesMeetByTheSumOfTheirRadii", Ball({0, 0, 0}, 2.0f), Ball({0, 2.4f, 0}),
     true},
    {"BallBesideACubeFaceMeets", Cube({0, 0, 0}), Ball({0.9f, 0, 0}), true},
    {"BallBeyondACubeFaceMisses", Cube({0, 0, 0}), Ball({1.1f, 0, 0}), false},
    {"BallNearACubeCornerMeets", Cube({0, 0, 0}), Ball({0.8f, 0.8f, 0}), true},
    // 0.57 from the corner: the bounds overlap, the ball does not reach.
    {"BallOffACubeCornerMisses", Cube({0, 0, 0}), Ball({0.9f, 0.9f, 0}), false},
    {"BallOffACubeCornerMissesWhicheverComesFirst", Ball({0.9f, 0.9f, 0}), Cube({0, 0, 0}), false},
    {"BallInsideABigCubeMeets", Cube({0, 0, 0}, 10.0f), Ball({1, 2, 3}, 0.25f), true},
    {"BigBallHoldingACubeMeets", Ball({0, 0, 0}, 10.0f), Cube({1, 2, 3}), true},
    {"ScaleGrowsTheRadiusByItsLargestAxis", With(Ball({0, 0, 0}), {0, 0, 0}, {0, 0, 0}, {1, 3, 1}),
     Ball({1.8f, 0, 0}), true},
    {"UnscaledBallDoesNotReachAsFar", Ball({0, 0, 0}), Ball({1.8f, 0, 0}), false},
    {"MirroredScaleCountsByItsSize", With(Ball({0, 0, 0}), {0, 0, 0}, {0, 0, 0}, {-2, 1, 1}),
     Ball({1.4f, 0, 0}), true},
    {"CentreIsCarriedByTheTurn", With(Ball({0, 0, 0}), {0, 0, 1}, {0, 90, 0}, {1, 1, 1}),
     Ball({1.9f, 0, 0}), true},
    {"CentreIsScaled", With(Ball({0, 0, 0}), {0, 0, 1}, {0, 0, 0}, {1, 1, 2}), Ball({0, 0, 2.9f}),
     true},
    {"UnturnedCentreStaysAhead", With(Ball({0, 0, 0}), {0, 0, 1}, {0, 0, 0}, {1, 1, 1}),
     Ball({1.9f, 0, 0}), false},
    // A cube turned 45 degrees counts as its world bounds, whose corner a ball may touch.
    {"TurnedCubeCountsAsItsWorldBounds", With(Cube({0, 0, 0}), {0, 0, 0}, {0, 45, 0}, {1, 1, 1}),
     Ball({0.85f, 0, 0.85f}, 0.25f), true},
};

class SphereOverlapTest : public testing_support::EngineTest,
                          public ::testing::WithParamInterface<OverlapCase> {
  protected:
    // The order of calls fixes the order of probes_: the first shape made is probes_[0], the
    // second probes_[1].
    Collider* Make(const std::string& name, const Shape& s) {
        GameObject* object = engine().CreateGameObject(name);
        object->transform()->SetPosition(s.position);
        object->transform()->SetLocalEulerAngles(s.euler);
        object->transform()->SetLocalScale(s.scale);
        probes_.push_back(object->AddComponent<EntryProbe>());
        if (s.sphere) {
            auto* ball = object->AddComponent<SphereCollider>();
            ball->SetRadius(s.extent);
            ball->SetCenter(s.center);
            ball->SetIsTrigger(true);
            return ball;
        }
        auto* cube = object->AddComponent<BoxCollider>();
        cube->SetSize(Vector3(s.extent));
        cube->SetCenter(s.center);
        cube->SetIsTrigger(true);
        return cube;
    }
    std::vector<EntryProbe*> probes_;
};

TEST_P(SphereOverlapTest, EntersExactlyWhenTheShapesMeet) {
    const OverlapCase& c = GetParam();
    Collider* a = Make("A", c.a);
    Collider* b = Make("B", c.b);
    Tick();
    // The query and the entries are checked apart, so a pair that is recorded but not reported, or
    // the reverse, fails.
    EXPECT_EQ(engine().physics.IsTouching(*a, *b), c.meets);
    EXPECT_EQ(probes_[0]->entered, c.meets ? Names{"B"} : Names{});
    EXPECT_EQ(probes_[1]->entered, c.meets ? Names{"A"} : Names{});
}

INSTANTIATE_TEST_SUITE_P(Cases, SphereOverlapTest, ::testing::ValuesIn(OverlapCases),
                         [](const ::testing::TestParamInfo<OverlapCase>& info) {
                             // GoogleTest takes only letters, digits and underscores here, and
                             // each name must be unique within the suite.
                             return info.param.name;
                         });

}  // namespace
}  // namespace engine::physics_test
