/*
 * Checks the percentile function against a table of small lists, then the summary built from
 * recorded frames. Frame times and drawn-frame costs are added separately, so the two counts in a
 * summary may differ. Summarise can be called between additions and reflects what has been added
 * so far.
 */
#include "engine/core/frame_timings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

struct PercentileCase {
    std::string name;
    std::vector<double> values;
    double share;
    double expected;
};

// GoogleTest finds this overload by argument type and prints the case name in failure messages.
void PrintTo(const PercentileCase& c, std::ostream* os) {
    *os << c.name;
}

class PercentileTest : public ::testing::TestWithParam<PercentileCase> {};

TEST_P(PercentileTest, NamesTheValueAtItsRank) {
    EXPECT_DOUBLE_EQ(Percentile(GetParam().values, GetParam().share), GetParam().expected);
}

// 100 down to 1: percentiles of a hundred frames read as ranks.
std::vector<double> AHundredReversed() {
    std::vector<double> values;
    // Descending order makes sorting matter: taking position 95 without sorting would give 6 and
    // not 95.
    for (int i = 100; i >= 1; --i) {
        values.push_back(i);
    }
    return values;
}

// Nearest rank: the smallest value with at least `share` of the values at or below it.
const PercentileCase kPercentiles[] = {
    {"NoneIsZero", {}, 0.5, 0.0},
    {"OneIsItself", {7.0}, 0.99, 7.0},
    {"MedianOfOddCountIsTheMiddle", {5.0, 1.0, 3.0}, 0.5, 3.0},
    {"MedianOfEvenCountIsTheLowerMiddle", {4.0, 1.0, 3.0, 2.0}, 0.5, 2.0},
    {"UnsortedInput", {9.0, 2.0, 8.0, 1.0, 7.0, 3.0, 6.0, 4.0, 5.0, 10.0}, 0.9, 9.0},
    {"NinetyFifthOfAHundred", AHundredReversed(), 0.95, 95.0},
    {"NinetyNinthOfAHundred", AHundredReversed(), 0.99, 99.0},
    {"ZeroShareIsTheSmallest", {3.0, 1.0, 2.0}, 0.0, 1.0},
    {"WholeShareIsTheLargest", {3.0, 1.0, 2.0}, 1.0, 3.0},
};

INSTANTIATE_TEST_SUITE_P(Ranks, PercentileTest, ::testing::ValuesIn(kPercentiles),
                         [](const auto& info) { return info.param.name; });

TEST(FrameTimings, SummarisesFrameTimesAndWhatTheDrawnFramesCost) {
    FrameTimings timings;
    for (int i = 0; i < 99; ++i) {
        timings.AddFrame(0.010);
    }
    // With 100 frames the 99th rank is still a short one; the single long frame sits at rank 100.
    timings.AddFrame(0.050);
    timings.AddDrawn(10, 1000);
    timings.AddDrawn(20, 3000);
    const FrameTimings::Summary s = timings.Summarise();
    EXPECT_EQ(s.frames, 100);
    EXPECT_DOUBLE_EQ(s.median, 0.010);
    EXPECT_DOUBLE_EQ(s.p95, 0.010);
    EXPECT_DOUBLE_EQ(s.p99, 0.010);
    EXPECT_EQ(s.drawnFrames, 2);
    // The averages divide by the 2 drawn frames, not the 100 timed ones: (10 + 20) / 2 and (1000 +
    // 3000) / 2.
    EXPECT_DOUBLE_EQ(s.drawCalls, 15.0);
    EXPECT_DOUBLE_EQ(s.triangles, 2000.0);
    // Now 0.99 * 101 = 99.99 rounds up to rank 100, the first of the two long frames.
    timings.AddFrame(0.050);
    EXPECT_DOUBLE_EQ(timings.Summarise().p99, 0.050) << "two long frames in 101 reach the 99th";
    EXPECT_NE(timings.Line().find("median 10.00 ms"), std::string::npos) << timings.Line();
}

TEST(FrameTimings, ARunThatDrewNothingCostsNoDrawCalls) {
    FrameTimings timings;
    timings.AddFrame(0.02);
    const FrameTimings::Summary s = timings.Summarise();
    // With no drawn frames the averages must come out as 0, not as the result of dividing by zero.
    EXPECT_EQ(s.drawnFrames, 0);
    EXPECT_DOUBLE_EQ(s.drawCalls, 0.0);
    EXPECT_DOUBLE_EQ(s.triangles, 0.0);
}

}  // namespace
}  // namespace engine
