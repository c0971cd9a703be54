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
    for (engine::Transform* p : {static_cast<engine::Transform*>(nullptr), parent->transform()}) {
        const auto fly = MakeFly(p);
        Tick();
        const float phase = Dt * 10.0f;
        EXPECT_TRUE(Near(fly->transform()->position(),
                         Start + Vector3(std::sin(phase), 0.0f, std::cos(phase)) * 0.1f, 1e-5f))
            << (p != nullptr ? "with a turned parent" : "at the root");
        engine().Destroy(fly.Get());
        Tick();
    }
}

// At 60 frames per second the defaults trace a circle of radius about 0.6 whose centre lies
// along +x from the start, closing in about 0.63 s.
TEST_F(CirculatorTest, TracesAFrameRateSizedCircle) {
    const auto fly = MakeFly();
    Tick(19);
    EXPECT_TRUE(Near(fly->transform()->position(), Start + Vector3(1.2f, 0.0f, 0.0f), 0.06f));
    Tick(19);
    EXPECT_TRUE(Near(fly->transform()->position(), Start, 0.06f));
}

TEST_F(CirculatorTest, AHigherFrameRateTracesASmallerCircle) {
    const auto fly = MakeFly();
    Tick(38, 1.0f / 120.0f);
    EXPECT_TRUE(Near(fly->transform()->position(), Start + Vector3(2.4f, 0.0f, 0.0f), 0.1f));
}

}  // namespace
