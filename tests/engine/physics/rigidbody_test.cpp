/*
 * Tests how rigidbodies move and how that motion leads to trigger entries. The parameterized test
 * runs bodies for a fixed number of frames and compares them with a closed formula, or with their
 * starting state when they must stay put. The trigger tests work out the frame in which two
 * volumes should meet, then tick until an EntryProbe hears it, so an entry that comes a frame
 * early or late fails.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "physics_test_support.h"
#include "support/engine_fixture.h"

namespace engine::physics_test {
namespace {

// Semi-implicit Euler from velocity v0: after n steps of dt the velocity is
// v0 + g n dt and the body has moved v0 n dt + g dt^2 n (n + 1) / 2, since each step moves by
// the velocity it has just gained.
Vector3 FallenPosition(const Vector3& start, const Vector3& v0, bool gravity, int n, float dt) {
    // The product is evaluated from the left in floating point, so the halving loses nothing. For
    // n = 2 it gives 3 g dt^2: one part from the first step and two from the second.
    const float fall = gravity ? Rigidbody::Gravity * dt * dt * n * (n + 1) / 2.0f : 0.0f;
    return start + v0 * (dt * n) + Vector3(0, fall, 0);
}

// The engine adds up many small steps while the expected value comes from one formula, so rounding
// makes them differ slightly and exact equality would be too strict.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << "y";
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << "z";
}

struct BodyCase {
    std::string name;
    bool kinematic;
    bool gravity;
    Vector3 velocity;
    bool bodyEnabled;
    bool objectActive;
    // Chooses the check: true compares with the formula, false demands that position and velocity
    // stay exactly as set. The table fills these fields by position, so their order matters.
    bool moves;
};

void PrintTo(const BodyCase& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<BodyCase> BodyCases = {
    {"FallsFromRest", false, true, {0, 0, 0}, true, true, true},
    {"ThrownBodyKeepsItsSidewaysSpeed", false, true, {2, 5, -1}, true, true, true},
    {"WithoutGravityDriftsAtConstantSpeed", false, false, {1, 0, 2}, true, true, true},
    {"KinematicBodyIgnoresGravityAndVelocity", true, true, {1, 2, 3}, true, true, false},
    {"DisabledBodyStaysPut", false, true, {1, 2, 3}, false, true, false},
    {"BodyOfAnInactiveObjectStaysPut", false, true, {1, 2, 3}, true, false, false},
};

class BodyMotionTest : public testing_support::EngineTest,
                       public ::testing::WithParamInterface<BodyCase> {};

TEST_P(BodyMotionTest, MovesByItsVelocityAfterGainingGravity) {
    const BodyCase& c = GetParam();
    // One frame is one step, so the fall is 45 * 46 / 2 = 1035 g dt^2. Moving before gaining
    // gravity would give 45 * 44 / 2 = 990, so the order within a step is tested too.
    constexpr int Frames = 45;
    const Vector3 start(1, 10, -3);
    GameObject* object = engine().CreateGameObject("Body");
    object->transform()->SetPosition(start);
    auto* body = object->AddComponent<Rigidbody>();
    body->isKinematic = c.kinematic;
    body->useGravity = c.gravity;
    body->velocity = c.velocity;
    // The body is switched off before the first tick, so it never gets a step in which it could
    // move.
    body->SetEnabled(c.bodyEnabled);
    object->SetActive(c.objectActive);

    Tick(Frames);

    if (c.moves) {
        ExpectNear(object->transform()->position(),
                   FallenPosition(start, c.velocity, c.gravity, Frames, Dt));
        ExpectNear(body->velocity,
                   c.velocity + Vector3(0, c.gravity ? Rigidbody::Gravity * Dt * Frames : 0, 0));
    } else {
        // Nothing may be added to a body at rest, so exact equality holds. The velocity check also
        // catches gravity that builds up without moving the body.
        EXPECT_EQ(object->transform()->position(), start);
        EXPECT_EQ(body->velocity, c.velocity);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BodyMotionTest, ::testing::ValuesIn(BodyCases),
                         [](const ::testing::TestParamInfo<BodyCase>& info) {
                             return info.param.name;
                         });

class BodyTriggerTest : public testing_support::EngineTest {
  protected:
    // Ticks until `probe` hears an entry; the frame it heard it in, or 0.
    int FramesUntilEntry(const EntryProbe& probe, int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            Tick();
            if (!probe.entered.empty()) {
                return frame;
            }
        }
        // Frames count from 1, so 0 cannot be mistaken for an arrival and simply fails the
        // comparison.
        return 0;
    }
};

// The body moves before overlaps are looked for, so it enters on the frame it arrives.
TEST_F(BodyTriggerTest, AFallingBodyEntersOnTheFrameItReachesTheTrigger) {
    const Vector3 start(0, 2, 0);
    GameObject* ball = engine().CreateGameObject("Ball");
    ball->transform()->SetPosition(start);
    // The fall relies on the defaults of a new body: gravity on and not kinematic.
    ball->AddComponent<Rigidbody>();
    ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
    auto* ballProbe = ball->AddComponent<EntryProbe>();
    GameObject* pad = engine().CreateGameObject("Pad");
    pad->AddComponent<BoxCollider>()->SetIsTrigger(true);
    auto* padProbe = pad->AddComponent<EntryProbe>();

    // The ball's bottom reaches the pad's top (y = 0.5) once its centre is at y = 1.
    int arrival = 1;
    // Stops at the first frame with the centre at or below 1, using the same formula as the motion
    // test.
    while (FallenPosition(start, Vector3(0), true, arrival, Dt).y > 1.0f) {
        ++arrival;
    }
    EXPECT_EQ(FramesUntilEntry(*padProbe, 100), arrival);
    // Only the pad is a trigger, yet both objects hear the entry. Comparing whole lists also rules
    // out a second entry.
    EXPECT_EQ(ballProbe->entered, Names{"Pad"});
    EXPECT_EQ(padProbe->entered, Names{"Ball"});
}

TEST_F(BodyTriggerTest, AVolumeRidesWithAMovingParentBody) {
    GameObject* runner = engine().CreateGameObject("Runner");
    auto* body = runner->AddComponent<Rigidbody>();
    // With gravity off the speed stays constant, so the runner is at 10 * Dt * n after n frames,
    // which the loop below relies on.
    body->useGravity = false;
    body->velocity = {0, 0, 10};
    GameObject* hand = engine().CreateGameObject("Hand");
    // The hand has no body of its own and moves only through its parent.
    hand->transform()->SetParent(runner->transform(), false);
    hand->transform()->SetLocalPosition({0, 0, 1});
    auto* reach = hand->AddComponent<SphereCollider>();
    reach->SetIsTrigger(true);
    auto* handProbe = hand->AddComponent<EntryProbe>();
    GameObject* coin = engine().CreateGameObject("Coin");
    coin->transform()->SetPosition({0, 0, 5.2f});
    coin->AddComponent<BoxCollider>();

    // The hand's front (runner z + 1.5) reaches the coin's back (4.7) once the runner is at 3.2.
    int arrival = 1;
    while (10.0f * Dt * arrival < 3.2f) {
        ++arrival;
    }
    EXPECT_EQ(FramesUntilEntry(*handProbe, 100), arrival);
    EXPECT_EQ(handProbe->entered, Names{"Coin"});
}

TEST_F(BodyTriggerTest, CodeMovesAKinematicBodyIntoATrigger) {
    GameObject* lift = engine().CreateGameObject("Lift");
    lift->transform()->SetPosition({0, -5, 0});
    lift->AddComponent<Rigidbody>()->isKinematic = true;
    lift->AddComponent<BoxCollider>();
    GameObject* zone = engine().CreateGameObject("Zone");
    zone->AddComponent<BoxCollider>()->SetIsTrigger(true);
    auto* zoneProbe = zone->AddComponent<EntryProbe>();
    // Ten idle frames show that a kinematic body does not drift into the zone by itself.
    Tick(10);
    EXPECT_TRUE(zoneProbe->entered.empty());

    // The lift now spans y from -1 to 0 and the zone from -0.5 to 0.5, so they overlap by half a
    // unit and the next tick must report it.
    lift->transform()->SetPosition({0, -0.5f, 0});
    Tick();
    EXPECT_EQ(zoneProbe->entered, Names{"Lift"});
}

}  // namespace
}  // namespace engine::physics_test
