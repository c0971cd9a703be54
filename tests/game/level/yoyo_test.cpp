/*
 * Compares a needle's local position with 7 x sin(3t) x axis, computed from the engine's own
 * clock. The needle hangs under an offset rail, which separates local from world motion, and a
 * pause shows that the position comes from absolute time and not from accumulated steps.
 */
#include "game/level/yoyo.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/game_fixture.h"
#include "support/math_assertions.h"

namespace {

using engine::Vector3;
using game::Yoyo;
using testing_support::GameTest;
using testing_support::Near;

class YoyoTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        parent_ = MakeObject("Rail", {5.0f, 1.0f, 30.0f});
        needle_ = MakeObject("Needle");
        needle_->transform()->SetParent(parent_->transform(), false);
        yoyo_ = needle_->AddComponent<Yoyo>();
        yoyo_->speed = 3.0f;
        yoyo_->axis = {1.0f, 0.0f, 0.5f};
    }

    Vector3 Expected() {
        const float t = static_cast<float>(engine().time.time);
        return 7.0f * std::sin(t * 3.0f) * Vector3(1.0f, 0.0f, 0.5f);
    }
    Vector3 Local() { return needle_->transform()->localPosition(); }

    engine::Ref<engine::GameObject> parent_;
    engine::Ref<engine::GameObject> needle_;
    engine::Ref<Yoyo> yoyo_;
};

TEST_F(YoyoTest, TravelsAlongTheAxisInItsParentsSpace) {
    for (int frame = 1; frame <= 40; ++frame) {
        Tick();
        ASSERT_TRUE(Near(Local(), Expected(), 1e-4f)) << "frame " << frame;
    }
    // The rail is not rotated or scaled, so the world position is simply its own plus the local
    // offset.
    EXPECT_TRUE(Near(needle_->transform()->position(), Vector3(5, 1, 30) + Expected(), 1e-4f));
}

TEST_F(YoyoTest, PauseHoldsTheLastPositionAndClearingItJumpsToTheFormula) {
    Tick(10);
    const Vector3 held = Local();
    yoyo_->pause = true;
    Tick(25);
    EXPECT_EQ(Local(), held);
    yoyo_->pause = false;
    Tick();
    EXPECT_TRUE(Near(Local(), Expected(), 1e-4f));
    // The sine moves on from about sin(0.5) to sin(1.8) during the pause, so resuming from the
    // held position would fail here.
    EXPECT_FALSE(Near(Local(), held, 0.1f));
}

}  // namespace
