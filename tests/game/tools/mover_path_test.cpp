#include <gtest/gtest.h>

#include "game/tools/mover_path.h"

namespace {

using game::MoverPath;

// A ball sliding from x -5 to +5 and back over a two-second cycle, one unit of x per 0.2 s.
MoverPath SlidingBall(int framesSeen) {
    MoverPath path(2.0f, 0.1f);
    for (int i = 0; i < framesSeen; ++i) {
        const double t = 10.0 + 0.1 * i;
        const float phase = static_cast<float>(i % 20);
        const float x = phase < 10.0f ? -5.0f + phase : 5.0f - (phase - 10.0f);
        path.Observe(t, {x - 1.0f, x + 1.0f, 0.5f});
    }
    return path;
}

TEST(MoverPathTest, ForeseesAWholeCycleOnceSeen) {
    const MoverPath path = SlidingBall(20);
    float xMin = 0.0f;
    float xMax = 0.0f;
    // Three cycles later, 0.3 s into the cycle: the ball is at x -2.
    ASSERT_TRUE(path.Covers(16.3, 16.3, 1.0f, xMin, xMax));
    EXPECT_FLOAT_EQ(xMin, -3.0f);
    EXPECT_FLOAT_EQ(xMax, -1.0f);
    // Over a stretch it covers every place it passes.
    ASSERT_TRUE(path.Covers(16.3, 16.5, 1.0f, xMin, xMax));
    EXPECT_FLOAT_EQ(xMin, -3.0f);
    EXPECT_FLOAT_EQ(xMax, 1.0f);
}

TEST(MoverPathTest, PassesOverWhatItReachesOnlyFromAbove) {
    const MoverPath path = SlidingBall(20);
    float xMin = 0.0f;
    float xMax = 0.0f;
    EXPECT_FALSE(path.Covers(16.3, 16.5, 0.4f, xMin, xMax));
}

TEST(MoverPathTest, MayBeAnywhereItWasSeenWhereAPhaseIsNotKnownYet) {
    const MoverPath path = SlidingBall(5);
    float xMin = 0.0f;
    float xMax = 0.0f;
    // Half a cycle on, a phase never seen: the envelope of the first five places.
    ASSERT_TRUE(path.Covers(11.0, 11.0, 1.0f, xMin, xMax));
    EXPECT_FLOAT_EQ(xMin, -6.0f);
    EXPECT_FLOAT_EQ(xMax, 0.0f);
    // And nothing seen is nothing to avoid.
    EXPECT_FALSE(MoverPath(2.0f, 0.1f).Covers(11.0, 11.0, 1.0f, xMin, xMax));
}

}  // namespace
