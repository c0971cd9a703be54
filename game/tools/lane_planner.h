#pragma once

#include <vector>

#include "game/tools/stack_view.h"
#include "game/tools/track_layout.h"

namespace game {

// Where the hand heads now, then after `switchAt` seconds (never, when negative) where next.
struct LanePlan {
    float first = 0.0f;
    float switchAt = -1.0f;
    float second = 0.0f;
};

// Chooses where the hand should be by trying a few lanes, and a few changes of lane later on,
// against a simple model of the stack: the hand moves at the finger's pace, each cake closes a
// fixed share of its gap to the hand's x every frame, the stack runs on at its speed, and each
// cake meets what lies in its way as the game would have it meet it. The score is what the level
// would pay for the stack at the end of the look-ahead. Deterministic: same view, same choice.
class LanePlanner {
  public:
    struct Settings {
        // Seconds looked ahead of the stack's front, and the model's time step.
        float horizon = 2.5f;
        float step = 1.0f / 15.0f;
        // Extra room kept from standing volumes, and from moving ones, whose timing is foreseen.
        float margin = 0.15f;
        float moverMargin = 0.4f;
        float moverTimeMargin = 0.1f;
        // Lanes tried, evenly from one edge of the hand's reach to the other.
        int lanes = 15;
        // Plans that change lane later start from the best few single lanes.
        int secondLaneSeeds = 2;
        // Share of a scattered cake's wealth counted on: the stack may sweep it up again.
        float scatteredKept = 0.3f;
        // What a stacked cake is still worth beyond the look-ahead (the gates further on).
        float futurePerCake = 1.0f;
        // Per unit the hand moves: among equal plans, the one that moves least.
        float moveCost = 0.02f;
    };

    LanePlanner() = default;
    explicit LanePlanner(const Settings& settings) : settings_(settings) {}

    LanePlan Choose(const StackView& view, const TrackLayout& layout) const;
    // Features that end before this point along the road lie behind the stack: no plan meets
    // them.
    static float PassedBefore(const StackView& view) { return view.handZ - view.cakeHalfDepth; }
    // What the level would pay at the end of the look-ahead if the hand followed `plan`.
    float Score(const StackView& view, const TrackLayout& layout, const LanePlan& plan) const;

    // What every plan of one choice shares: the features the stack can reach within the
    // look-ahead (indexes, by where they begin) and the share of its gap to the hand that each
    // cake keeps after a model step, for the stacked cakes and for those that would join.
    struct Setup {
        std::vector<int> ahead;
        std::vector<float> stackedKeep;
        std::vector<float> joiningKeep;
    };

  private:
    Setup Prepare(const StackView& view, const TrackLayout& layout) const;
    float Score(const StackView& view, const TrackLayout& layout, const Setup& setup,
                const LanePlan& plan) const;

    Settings settings_;
};

}  // namespace game
