/*
 * Adds Head to objects with and without an Animator and reads the speed right after the add, with
 * no tick between, so the draw must already have happened by then.
 */
#include "game/level/head.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/anim/animator.h"
#include "support/game_fixture.h"

namespace {

using game::Head;
using testing_support::GameTest;

class HeadSpeedTest : public GameTest {};

TEST_F(HeadSpeedTest, EachHeadDrawsItsOwnSpeedWithinTheRange) {
    std::set<float> speeds;
    for (int i = 0; i < 12; ++i) {
        const auto head = MakeObject("Head");
        auto* animator = head->AddComponent<engine::Animator>();
        head->AddComponent<Head>();
        EXPECT_GE(animator->speed, 0.8f);
        EXPECT_LE(animator->speed, 1.2f);
        speeds.insert(animator->speed);
    }
    // Twelve random draws must give at least 11 different values, so one chance repeat still
    // passes.
    EXPECT_GT(speeds.size(), 10u);
}

TEST_F(HeadSpeedTest, AHeadWithoutAnAnimatorDoesNothing) {
    const auto head = MakeObject("Head");
    head->AddComponent<Head>();
    Tick();
    EXPECT_EQ(head->GetComponent<engine::Animator>(), nullptr);
}

}  // namespace
