/*
 * Checks a seeded random number generator: a seed fixes the sequence, integer ranges leave out
 * their upper end while float ranges include it, and points in the unit disc spread evenly over
 * its area. Each test seeds with a constant, so the statistical bounds give the same verdict on
 * every run. The range checks are parameterized: a small struct carries the two ends, PrintTo
 * spells them in failure messages, and a lambda builds the test name.
 */
#include <algorithm>
#include <climits>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/random_generator.h"
#include "engine/runtime/engine.h"

namespace engine {
namespace {

// Seeds whose first draw is the generator's top or bottom value, found by search; they let a
// test reach the ends of a float range that a handful of draws would almost never touch.
constexpr std::uint64_t TopFirstSeed = 19333426;
constexpr std::uint64_t BottomFirstSeed = 3054910;

TEST(RandomGeneratorTest, TheSameSeedGivesTheSameSequence) {
    RandomGenerator a(77);
    RandomGenerator b(77);
    RandomGenerator other(78);
    int differences = 0;
    for (int i = 0; i < 1000; ++i) {
        const std::uint32_t value = a.NextU32();
        ASSERT_EQ(value, b.NextU32()) << "draw " << i;
        differences += value != other.NextU32() ? 1 : 0;
    }
    // Two unrelated 32-bit sequences agree on a given draw about once in four billion, so allowing
    // a few matches in 1000 is already generous.
    EXPECT_GT(differences, 990) << "a neighbouring seed gives another sequence";

    // By now a has made 1000 draws, so matching a new generator needs Seed to replace all of its
    // state.
    a.Seed(77);
    RandomGenerator fresh(77);
    EXPECT_EQ(a.Range(0, 1000000), fresh.Range(0, 1000000)) << "reseeding starts over";
}

// The engine's generator is the one game code reaches through Random, seeded by the engine.
TEST(RandomGeneratorTest, TheEngineSeedDrivesRandom) {
    std::vector<int> first;
    std::vector<int> second;
    for (std::vector<int>* draws : {&first, &second}) {
        // This engine ends with the pass, before the next one is built, so the second must restart
        // the sequence from its seed.
        Engine engine(2024);
        for (int i = 0; i < 20; ++i) {
            draws->push_back(Random::Range(0, 1000));
        }
    }
    EXPECT_EQ(first, second);
}

struct IntRange {
    int min;
    int max;
};

void PrintTo(const IntRange& c, std::ostream* out) {
    *out << "[" << c.min << ", " << c.max << ")";
}

class IntRangeTest : public ::testing::TestWithParam<IntRange> {};

TEST_P(IntRangeTest, StaysInsideMinToMaxExclusiveAndReachesEveryValue) {
    const IntRange c = GetParam();
    RandomGenerator random(5);
    const int span = c.max - c.min;
    // One counter per value, with min at index 0: [-40, -30) takes 10 counters and 20000 draws,
    // and -33 lands at index 7.
    std::vector<int> counts(static_cast<std::size_t>(span), 0);
    const int draws = 2000 * span;
    for (int i = 0; i < draws; ++i) {
        const int value = random.Range(c.min, c.max);
        // Both limits are asserted before the counter is touched, as a value outside them would
        // index past the vector.
        ASSERT_GE(value, c.min);
        ASSERT_LT(value, c.max);
        ++counts[static_cast<std::size_t>(value - c.min)];
    }
    for (int i = 0; i < span; ++i) {
        // Each value is due 2000 times; 10% either way is over six standard deviations.
        EXPECT_NEAR(counts[static_cast<std::size_t>(i)], 2000, 200) << "value " << c.min + i;
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, IntRangeTest,
                         ::testing::Values(IntRange{0, 1}, IntRange{0, 2}, IntRange{0, 3},
                                           IntRange{-2, 2}, IntRange{5, 12}, IntRange{-40, -30}),
                         [](const auto& info) {
                             // Test names take no minus sign, so {-40, -30} becomes
                             // "FromMinus40ToMinus30".
                             auto spell = [](int v) {
                                 return v < 0 ? "Minus" + std::to_string(-v) : std::to_string(v);
                             };
                             return "From" + spell(info.param.min) + "To" + spell(info.param.max);
                         });

TEST(RandomGeneratorTest, AnEmptyOrReversedIntRangeGivesItsMin) {
    RandomGenerator random(9);
    EXPECT_EQ(random.Range(4, 4), 4);
    EXPECT_EQ(random.Range(4, 1), 4);
}

TEST(RandomGeneratorTest, TheWidestIntRangeDoesNotOverflow) {
    RandomGenerator random(11);
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 200; ++i) {
        // This width is 2^32 - 1, which an int cannot hold. Wrapped to -1 it would look like a
        // reversed range and give INT_MIN each time, which is why a positive value is asked for
        // too.
        const int value = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(value, INT_MAX);
        sawNegative = sawNegative || value < 0;
        sawPositive = sawPositive || value > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

struct FloatRange {
    const char* name;
    float min;
    float max;
};

void PrintTo(const FloatRange& c, std::ostream* out) {
    *out << "[" << c.min << ", " << c.max << "]";
}

class FloatRangeTest : public ::testing::TestWithParam<FloatRange> {};

TEST_P(FloatRangeTest, StaysInsideMinToMaxInclusive) {
    const FloatRange c = GetParam();
    RandomGenerator random(3);
    float lowest = c.max;
    float highest = c.min;
    for (int i = 0; i < 20000; ++i) {
        const float value = random.Range(c.min, c.max);
        ASSERT_GE(value, c.min);
        ASSERT_LE(value, c.max);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    // With even draws each outer hundredth of the range is due about 200 of the 20000. For [-3, 3]
    // the lowest must fall below -2.94.
    const float span = c.max - c.min;
    EXPECT_LT(lowest, c.min + span * 0.01f);
    EXPECT_GT(highest, c.max - span * 0.01f);
}

// Both ends are included, so a draw of the very top must give max itself, never a rounding
// step above it (which a spawn position or a chance check would then trip over).
TEST_P(FloatRangeTest, TheExtremeDrawsGiveTheEndsExactly) {
    const FloatRange c = GetParam();
    RandomGenerator top(TopFirstSeed);
    ASSERT_EQ(top.Value(), 1.0f) << "the seed no longer draws the top value first";
    // Value used up the first draw; seeding again lets Range work from that same draw. The
    // comparison is exact because min + (max - min) in floats can miss max by a rounding step.
    top.Seed(TopFirstSeed);
    EXPECT_EQ(top.Range(c.min, c.max), c.max);

    RandomGenerator bottom(BottomFirstSeed);
    ASSERT_EQ(bottom.Value(), 0.0f) << "the seed no longer draws the bottom value first";
    bottom.Seed(BottomFirstSeed);
    EXPECT_EQ(bottom.Range(c.min, c.max), c.min);
}

INSTANTIATE_TEST_SUITE_P(Ranges, FloatRangeTest,
                         ::testing::Values(FloatRange{"UnitInterval", 0.0f, 1.0f},
                                           FloatRange{"Symmetric", -3.0f, 3.0f},
                                           FloatRange{"Negative", -20.0f, -7.9f},
                                           FloatRange{"Offset", 0.1f, 0.7f},
                                           FloatRange{"Lane", -1.8f, 1.8f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RandomGeneratorTest, InsideUnitCircleFillsTheDisc) {
    RandomGenerator random(21);
    int quadrants[4] = {0, 0, 0, 0};
    int outerRing = 0;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        const Vector2 p = random.InsideUnitCircle();
        ASSERT_LE(glm::dot(p, p), 1.0f) << p.x << ", " << p.y;
        // A negative x adds 1 and a negative y adds 2, so (-0.5, -0.5) counts in quadrant 3; zero
        // goes with the positive side.
        ++quadrants[(p.x < 0.0f ? 1 : 0) + (p.y < 0.0f ? 2 : 0)];
        // Drawing the radius evenly, rather than the area, would put only about 10000 points out
        // here instead of 15000 and fail the check below.
        outerRing += glm::length(p) > 0.5f ? 1 : 0;
    }
    for (int count : quadrants) {
        EXPECT_NEAR(count, draws / 4, draws / 40);
    }
    // Uniform over the area: three quarters of the points lie beyond half the radius.
    EXPECT_NEAR(outerRing, draws * 3 / 4, draws / 40);
}

}  // namespace
}  // namespace engine
