/*
 * Checks the path of an object that moves 0.1 units per frame in a direction turning at 10 radians
 * per second. One test compares the first step with the formula, at the root and under a turned
 * parent. The other follows a whole turn at three frame rates and measures the circle from its
 * farthest point and its end. MakeFly puts the object at the same world position in both.
 */
#include "game/level/circulator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/game_fixture.h"
#include "support/math_assertions.h"

namespace {

using engine::Vector3;
using game::Circulator;
using testing_support::GameTest;
using testing_support::Near;

class CirculatorTest : public GameTest {
  protected:
    engine::Ref<engine::GameObject> MakeFly(engine::Transform* parent = nullptr) {
        const auto fly = MakeObject("Fly");
        if (parent != nullptr) {
            fly->transform()->SetParent(parent, false);
        }
        // The world position is set after parenting, so the fly begins at Start whatever the
        // parent's transform.
        fly->transform()->SetPosition(Start);
        fly->AddComponent<Circulator>();
        return fly;
    }

    const Vector3 Start{2.0f, 1.0f, 10.0f};
};

// The step is taken in world axes, whatever the parent's orientation.
TEST_F(CirculatorTest, FirstStepIsInWorldAxes) {
    const auto parent = MakeObject("Spun", {0, 0, 0});
    parent->transform()->SetEulerAngles({0, 90, 0});
    // The cast gives both list elements the same type, which a bare nullptr would not. Under a
    // parent turned by 90 degrees, a step in local axes would point another way and miss the
    // expected value.
    for (engine::Transform* p : {static_cast<engine::Transform*>(nullptr), parent->transform()}) {
        const auto fly = MakeFly(p);
        Tick();
        // Time has already advanced by one frame when the first step is taken, so the angle is not
        // zero.
        const float phase = Dt * 10.0f;
        EXPECT_TRUE(Near(fly->transform()->position(),
                         Start + Vector3(std::sin(phase), 0.0f, std::cos(phase)) * 0.1f, 1e-5f))
            << (p != nullptr ? "with a turned parent" : "at the root");
        // The tick lets the destruction take effect before the next fly is made.
        engine().Destroy(fly.Get());
        Tick();
    }
}

// The farthest point of the path from the start over `frames` frames.
struct Far {
    Vector3 point;
    float distance;
};

class CirculatorCircleTest : public CirculatorTest, public ::testing::WithParamInterface<float> {
  protected:
    Far FarthestOver(engine::GameObject& fly, int frames, float dt) {
        Far far{Start, 0.0f};
        for (int i = 0; i < frames; ++i) {
            Tick(1, dt);
            const Vector3 p = fly.transform()->position();
            // The strict comparison keeps the earliest of equally distant points.
            if (glm::length(p - Start) > far.distance) {
                far = {p, glm::length(p - Start)};
            }
        }
        return far;
    }
};

// The circle's radius is about range / (speed x dt), its centre lies along +x from the start,
// and one turn takes 2 pi / speed seconds whatever the frame rate.
TEST_P(CirculatorCircleTest, TracesAFrameRateSizedCircle) {
    const float dt = GetParam();
    const auto fly = MakeFly();
    // Rounded to whole frames: at 60 Hz a turn is 37.7 frames, so 38 are run.
    const int turn = static_cast<int>(std::lround(2.0f * 3.14159265f / (10.0f * dt)));
    const Far far = FarthestOver(*fly, turn, dt);
    // At 60 Hz this is 0.1 / (10 / 60) = 0.6, at 30 Hz 0.3 and at 120 Hz 1.2. The tolerances scale
    // with it, because the path is a polygon and the turn is not a whole number of frames.
    const float radius = 0.1f / (10.0f * dt);
    EXPECT_NEAR(far.distance, 2.0f * radius, 0.05f * radius);
    EXPECT_NEAR(far.point.x - Start.x, 2.0f * radius, 0.05f * radius);
    EXPECT_TRUE(Near(fly->transform()->position(), Start, 0.1f * radius));
}

INSTANTIATE_TEST_SUITE_P(
    FrameRates, CirculatorCircleTest, ::testing::Values(1.0f / 60.0f, 1.0f / 30.0f, 1.0f / 120.0f),
    [](const ::testing::TestParamInfo<float>& info) {
        // Rounding before the cast keeps a rate such as 29.999 from being named 29.
        return std::to_string(static_cast<int>(std::lround(1.0f / info.param))) + "Hz";
    });

}  // namespace
