/*
 * Spins tilted objects and compares their local rotation with the start multiplied by the expected
 * turn. Rotator is checked at fixed speeds in degrees per second about local z; RotatorX adds a
 * speed range, a random direction and a free axis. RotatorX objects are staged, configured and
 * only then adopted, and the signed angle turned is recovered from the rotation to check what was
 * drawn.
 */
#include "game/level/rotator.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/math/rotation.h"
#include "game/level/rotator_x.h"
#include "support/game_fixture.h"
#include "support/math_assertions.h"

namespace {

using engine::Quaternion;
using engine::Rotation;
using engine::Vector3;
using game::Rotator;
using game::RotatorX;
using testing_support::GameTest;
using testing_support::SameRotation;

// A tilted start shows whether the turn happens about the object's own axis.
const Vector3 Tilt{90.0f, 0.0f, 0.0f};

struct SpinCase {
    const char* name;
    float speed;
    int frames;
    // Signed total turn: speed x frames / 60, so -120 over 30 frames is -60.
    float degrees;
};

class RotatorTest : public GameTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(RotatorTest, TurnsAboutItsLocalZ) {
    const SpinCase c = GetParam();
    const auto saw = MakeObject("Saw");
    saw->transform()->SetLocalEulerAngles(Tilt);
    saw->AddComponent<Rotator>()->speed = c.speed;
    Tick(c.frames);
    // Multiplying the turn on the right applies it in the object's own frame; on the left it would
    // turn about the parent's z and fail because of the tilt.
    EXPECT_TRUE(SameRotation(saw->transform()->localRotation(),
                             Rotation::Euler(Tilt) * Rotation::AngleAxis(c.degrees, {0, 0, 1}),
                             0.05f));
}

INSTANTIATE_TEST_SUITE_P(Speeds, RotatorTest,
                         ::testing::Values(SpinCase{"QuarterTurnInOneSecond", 90, 60, 90},
                                           SpinCase{"OneFrame", 180, 1, 3},
                                           SpinCase{"Backwards", -120, 30, -60},
                                           SpinCase{"Still", 0, 30, 0}),
                         [](const ::testing::TestParamInfo<SpinCase>& info) {
                             return std::string(info.param.name);
                         });

class RotatorXTest : public GameTest {
  protected:
    engine::Ref<engine::GameObject> MakeSpinner(float minSpeed, float maxSpeed, bool randomize,
                                                const Vector3& axis = {0, 1, 0}) {
        // Staging lets the fields be set before Adopt brings the object to life, so a speed drawn
        // at start-up comes from this range and not from the defaults.
        engine::GameObject* object = engine().CreateStaged("Spinner");
        object->transform()->SetLocalEulerAngles(Tilt);
        auto* rotator = object->AddComponent<RotatorX>();
        rotator->minSpeed = minSpeed;
        rotator->maxSpeed = maxSpeed;
        rotator->randomizeDirection = randomize;
        rotator->axis = axis;
        engine().Adopt(object);
        return object;
    }
    // Signed degrees turned about `axis` since the tilted start.
    static float Turned(const engine::GameObject& object, const Vector3& axis) {
        // Undoing the start rotation from the left leaves just the turn, expressed in the object's
        // own axes.
        const Quaternion delta =
            glm::inverse(Rotation::Euler(Tilt)) * object.transform()->localRotation();
        const float degrees = Rotation::Angle(delta, Quaternion(1, 0, 0, 0));
        // The angle itself has no sign, so the vector part supplies it: -45 degrees about y has y
        // = -sin(22.5) = -0.38, giving -45. This relies on delta having a positive scalar part,
        // since q and -q are the same rotation with opposite vector parts.
        return glm::dot(glm::vec3(delta.x, delta.y, delta.z), axis) >= 0.0f ? degrees : -degrees;
    }
};

TEST_F(RotatorXTest, FixedSpeedTurnsForwardAboutItsLocalAxis) {
    const Vector3 axis{0, 1, 0};
    const auto spinner = MakeSpinner(90, 90, false, axis);
    Tick(60);
    EXPECT_TRUE(SameRotation(spinner->transform()->localRotation(),
                             Rotation::Euler(Tilt) * Rotation::AngleAxis(90, axis), 0.05f));
}

TEST_F(RotatorXTest, DrawsSpeedWithinTheRangeAndBothDirections) {
    std::vector<engine::Ref<engine::GameObject>> spinners;
    for (int i = 0; i < 40; ++i) {
        spinners.push_back(MakeSpinner(30, 60, true));
    }
    // One second in all, so the degrees turned equal the drawn speed.
    Tick(60);
    std::set<int> signs;
    std::set<int> speeds;
    for (const auto& spinner : spinners) {
        const float turned = Turned(*spinner, {0, 1, 0});
        EXPECT_GE(std::abs(turned), 30.0f - 0.05f);
        EXPECT_LE(std::abs(turned), 60.0f + 0.05f);
        signs.insert(turned < 0 ? -1 : 1);
        // Whole degrees group nearly equal speeds, so more than five entries means a real spread.
        speeds.insert(static_cast<int>(std::abs(turned)));
    }
    EXPECT_EQ(signs.size(), 2u);
    EXPECT_GT(speeds.size(), 5u);
}

TEST_F(RotatorXTest, WithoutRandomDirectionAllTurnForward) {
    for (int i = 0; i < 10; ++i) {
        const auto spinner = MakeSpinner(40, 50, false);
        Tick(30);
        EXPECT_GT(Turned(*spinner, {0, 1, 0}), 0.0f);
    }
}

TEST_F(RotatorXTest, StandsStillWhileDisabled) {
    const auto spinner = MakeSpinner(90, 90, false);
    Tick(10);
    const Quaternion held = spinner->transform()->localRotation();
    spinner->GetComponent<RotatorX>()->SetEnabled(false);
    Tick(10);
    // Compared exactly, because a disabled spinner must not touch the rotation at all.
    EXPECT_EQ(spinner->transform()->localRotation(), held);
}

}  // namespace
