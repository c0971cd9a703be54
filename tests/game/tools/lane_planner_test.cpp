#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/tools/lane_planner.h"

// The planner's choices on small roads laid out by hand in front of a stack of three cakes in
// the middle: the hand at z 0, its cakes at 0, 4 and 8, running on at 20 units a second.
namespace {

using game::FeatureKind;
using game::LanePlan;
using game::LanePlanner;
using game::MoverPath;
using game::StackView;
using game::TrackFeature;
using game::TrackLayout;

StackView ThreeCakes() {
    StackView view;
    view.cakes = {
        {0.0f, 0.0f, 1.0f, 1.0f}, {0.0f, 4.0f, 1.0f, 1.0f / 3.0f}, {0.0f, 8.0f, 1.0f, 1.0f / 6.0f}};
    for (int k = 0; k < 20; ++k) {
        view.followShares.push_back(k == 0 ? 1.0f : 1.0f / (3.0f * static_cast<float>(k)));
    }
    view.cakeBonus = {1, 3, 5, 7, 10, 12, 15, 20};
    return view;
}

TrackFeature At(FeatureKind kind, float x, float width, float z, float gain = 0.0f) {
    return {kind, x - 0.5f * width, x + 0.5f * width, z - 0.3f, z + 0.3f, 0.0f, gain, -1};
}

struct PlannerCase {
    const char* name;
    std::vector<TrackFeature> features;
    // Where the hand may head first.
    float lowest;
    float highest;
};

void PrintTo(const PlannerCase& c, std::ostream* os) {
    *os << c.name;
}

class LanePlannerChoice : public ::testing::TestWithParam<PlannerCase> {};

TEST_P(LanePlannerChoice, HeadsForTheLaneThatPaysBest) {
    TrackLayout layout;
    layout.features = GetParam().features;
    const LanePlan plan = LanePlanner().Choose(ThreeCakes(), layout);
    EXPECT_GE(plan.first, GetParam().lowest);
    EXPECT_LE(plan.first, GetParam().highest);
}

INSTANTIATE_TEST_SUITE_P(
    Roads, LanePlannerChoice,
    ::testing::Values(PlannerCase{"NothingAheadStaysPut", {}, 0.0f, 0.0f},
                      PlannerCase{"BarrierInTheMiddleLeavesIt",
                                  {At(FeatureKind::Obstacle, 0.0f, 6.0f, 40.0f)},
                                  -7.0f,
                                  7.0f},
                      // A narrow gate out on one side: the cakes must leave the middle to reach it.
                      PlannerCase{"GateOnTheLeftGoesLeft",
                                  {At(FeatureKind::Gate, -4.5f, 4.0f, 40.0f, 2.0f)},
                                  -7.0f,
                                  -1.3f},
                      PlannerCase{"GateOnTheRightGoesRight",
                                  {At(FeatureKind::Gate, 4.5f, 4.0f, 40.0f, 2.0f)},
                                  1.3f,
                                  7.0f},
                      PlannerCase{"SellGateOnTheRightIsLeftAlone",
                                  {At(FeatureKind::SellGate, 3.6f, 7.0f, 40.0f)},
                                  -7.0f,
                                  -1.5f},
                      PlannerCase{"SellGateInTheMiddleIsPassedBy",
                                  {At(FeatureKind::SellGate, 0.0f, 7.0f, 40.0f)},
                                  -7.0f,
                                  7.0f},
                      PlannerCase{"FreeCakeOnTheLeftIsFetched",
                                  {At(FeatureKind::FreeCake, -4.5f, 2.6f, 40.0f)},
                                  -7.0f,
                                  -2.0f},
                      PlannerCase{"HoleOnTheRightAndGateOnTheLeft",
                                  {At(FeatureKind::Hole, 4.5f, 4.0f, 35.0f),
                                   At(FeatureKind::Gate, -4.5f, 4.0f, 40.0f, 2.0f)},
                                  -7.0f,
                                  -1.3f},
                      // Two gates side by side both reach a cake in the middle.
                      PlannerCase{"GatePairIsTakenWholeInTheMiddle",
                                  {At(FeatureKind::Gate, -3.6f, 7.0f, 40.0f, 2.0f),
                                   At(FeatureKind::Gate, 3.6f, 7.0f, 40.0f, 3.0f)},
                                  -1.0f,
                                  1.0f},
                      PlannerCase{"GateBesideASellGateKeepsToTheGate",
                                  {At(FeatureKind::Gate, -3.6f, 7.0f, 40.0f, 2.0f),
                                   At(FeatureKind::SellGate, 3.6f, 7.0f, 40.0f)},
                                  -7.0f,
                                  -1.5f},
                      PlannerCase{"ObstacleOverTheGateTakesTheOtherLane",
                                  {At(FeatureKind::Gate, 3.6f, 7.0f, 40.0f, 2.0f),
                                   At(FeatureKind::Obstacle, 4.5f, 6.0f, 45.0f)},
                                  -7.0f,
                                  0.0f},
                      PlannerCase{"CakesInTheMiddleBeforeABarrierAreTakenFirst",
                                  {At(FeatureKind::FreeCake, 0.0f, 2.6f, 25.0f),
                                   At(FeatureKind::Obstacle, 0.0f, 6.0f, 70.0f)},
                                  -1.0f,
                                  1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LanePlannerChoice, BarrierInTheMiddleIsPassedWideEnoughForTheCakes) {
    TrackLayout layout;
    layout.features = {At(FeatureKind::Obstacle, 0.0f, 6.0f, 40.0f)};
    const StackView view = ThreeCakes();
    const LanePlan plan = LanePlanner().Choose(view, layout);
    const LanePlan straight{0.0f, -1.0f, 0.0f};
    // Into the barrier all three go; beside it all three stay, with their bonus of 1 + 3 + 5.
    const LanePlanner planner;
    EXPECT_GT(planner.Score(view, layout, plan), planner.Score(view, layout, straight) + 12.0f);
    EXPECT_GE(std::abs(plan.first), 3.0f + view.cakeHalfWidth);
}

// A press over the middle that comes down for the first half of each two-second cycle and is
// up out of reach for the second half, recorded over one whole cycle.
TrackLayout PressInTheMiddle(float z) {
    TrackLayout layout;
    MoverPath path(2.0f, 1.0f / 60.0f);
    for (int frame = 0; frame <= 120; ++frame) {
        const bool down = frame < 60;
        path.Observe(frame / 60.0, {-2.8f, 2.8f, down ? 0.0f : 4.0f});
    }
    layout.movers.push_back(path);
    TrackFeature press = At(FeatureKind::Obstacle, 0.0f, 5.6f, z);
    press.mover = 0;
    layout.features = {At(FeatureKind::Gate, 0.0f, 7.0f, z + 3.0f, 2.0f), press};
    return layout;
}

struct PressCase {
    const char* name;
    // Game time of the view: when in the press's cycle the stack comes.
    double time;
    bool staysInTheMiddle;
};

void PrintTo(const PressCase& c, std::ostream* os) {
    *os << c.name;
}

class LanePlannerTiming : public ::testing::TestWithParam<PressCase> {};

TEST_P(LanePlannerTiming, GoesUnderAMovingPressOnlyWhileItIsUp) {
    // The cakes reach the press at z 30 from 1.1 s (the front one) to 1.5 s (the one at the hand).
    const TrackLayout layout = PressInTheMiddle(30.0f);
    StackView view = ThreeCakes();
    view.time = GetParam().time;
    const LanePlan plan = LanePlanner().Choose(view, layout);
    if (GetParam().staysInTheMiddle) {
        EXPECT_EQ(plan.first, 0.0f);
    } else {
        EXPECT_GE(std::abs(plan.first), 2.8f + view.cakeHalfWidth);
    }
}

INSTANTIATE_TEST_SUITE_P(Press, LanePlannerTiming,
                         ::testing::Values(PressCase{"ArrivingWhileItIsUp", 0.0, true},
                                           PressCase{"ArrivingWhileItIsDown", 1.0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
