#include "game/tools/lane_planner.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace game {

namespace {

// The hand's volume reaches this far along the road.
constexpr float HandHalfDepth = 0.5f;

// A member of the stack in a plan's model; entry 0 is the hand, which only sweeps up free cakes.
struct PlannedCake {
    float x = 0.0f;
    // Ahead of the hand, along the road.
    float ahead = 0.0f;
    float wealth = 0.0f;
    // The share of the gap to the hand's x that stays after one model step.
    float keep = 0.0f;
    // The first feature (in the look-ahead list) this cake has not yet reached.
    std::size_t next = 0;
    bool alive = true;
    // The model step `x` is at: it is brought up to date only when the cake meets a feature.
    int step = 0;
};

// The model's steps over the look-ahead, and the time after step s.
int StepCount(const LanePlanner::Settings& settings) {
    return static_cast<int>(std::ceil(settings.horizon / settings.step));
}
float StepTime(const LanePlanner::Settings& settings, int s) {
    return static_cast<float>(s) * settings.step;
}

// The first step that a plan changing lane at `switchAt` steers toward its second lane.
int SwitchStep(const LanePlanner::Settings& settings, float switchAt) {
    int s = 1;
    while (s <= StepCount(settings) && StepTime(settings, s) < switchAt) {
        ++s;
    }
    return s;
}

// One plan played through the model. A cake's place across the road matters only when it meets
// a feature, so each cake is taken up only at the steps it reaches one, and its x is brought up
// to them then, step by step as the hand went: the same sums in the same order as a walk of
// every cake at every step, at the cost of the meetings. A run may be copied part way and
// steered on differently from there.
class PlanRun {
  public:
    PlanRun(const StackView& view, const TrackLayout& layout, const LanePlanner::Setup& setup,
            const LanePlanner::Settings& settings)
        : view_(view),
          layout_(layout),
          setup_(setup),
          ahead_(setup.ahead),
          settings_(settings),
          taken_(setup.ahead.size(), 0),
          steps_(StepCount(settings)),
          words_((view.cakes.size() + ahead_.size() + 1 + 63) / 64),
          due_((static_cast<std::size_t>(steps_) + 1) * words_, 0) {
        cakes_.reserve(view.cakes.size() + ahead_.size() + 1);
        cakes_.push_back({view.handX, 0.0f, 0.0f, 0.0f, NextFor(HandHalfDepth, 0), true});
        for (std::size_t k = 0; k < view.cakes.size(); ++k) {
            const StackCake& cake = view.cakes[k];
            const float along = cake.z - view.handZ;
            cakes_.push_back({cake.x, along, cake.wealth, setup.stackedKeep[k],
                              NextFor(along + view.cakeHalfDepth, 0), true});
        }
        for (std::size_t i = 0; i < cakes_.size(); ++i) {
            Schedule(i, 1);
        }
    }

    int steps() const { return steps_; }

    // Where the hand goes at every step; the steps already played keep the way it went then.
    void Steer(const LanePlan& plan) {
        const float stride = view_.dragSpeed * settings_.step;
        hands_.assign(static_cast<std::size_t>(steps_) + 1, view_.handX);
        float hand = view_.handX;
        for (int s = 1; s <= steps_; ++s) {
            const float goal =
                plan.switchAt >= 0.0f && Time(s) >= plan.switchAt ? plan.second : plan.first;
            hand += std::clamp(goal - hand, -stride, stride);
            hands_[static_cast<std::size_t>(s)] = hand;
        }
    }

    // Plays on to the end of step `last`; a cake that joins during a step comes last in it.
    void PlayTo(int last) {
        for (int s = played_ + 1; s <= last; ++s) {
            std::uint64_t* due = &due_[static_cast<std::size_t>(s) * words_];
            for (std::size_t w = 0; w < words_; ++w) {
                // Read anew each time: the cake taken up may add one that joins behind it.
                while (due[w] != 0) {
                    const std::size_t i =
                        w * 64 + static_cast<std::size_t>(std::countr_zero(due[w]));
                    due[w] &= due[w] - 1;
                    TakeUp(i, s);
                }
            }
        }
        played_ = std::max(played_, last);
    }

    float Worth(const LanePlan& plan) const {
        float worth = sold_ + settings_.scatteredKept * scattered_;
        const std::size_t stacked = Stacked();
        for (std::size_t n = 0; n < stacked && n < view_.cakeBonus.size(); ++n) {
            worth += view_.cakeBonus[n];
        }
        for (std::size_t i = 1; i < cakes_.size(); ++i) {
            if (cakes_[i].alive) {
                worth += cakes_[i].wealth + settings_.futurePerCake;
            }
        }
        float moved = std::fabs(plan.first - view_.handX);
        if (plan.switchAt >= 0.0f) {
            moved += std::fabs(plan.second - plan.first);
        }
        return worth - settings_.moveCost * moved;
    }

  private:
    float Time(int s) const { return StepTime(settings_, s); }

    // Cake i at step s, when it reaches its next feature.
    void TakeUp(std::size_t i, int s) {
        if (!cakes_[i].alive) {
            return;
        }
        CatchUp(cakes_[i], s);
        const float front = Front(i, s);
        while (cakes_[i].alive && cakes_[i].next < ahead_.size() &&
               Feature(cakes_[i].next).zMin <= front) {
            const std::size_t f = cakes_[i].next++;
            Meet(i, f, s);
        }
        if (cakes_[i].alive) {
            Schedule(i, s + 1);
        }
    }

    // How far along the road cake i reaches after step s.
    float Front(std::size_t i, int s) const {
        const float travelled = view_.handZ + view_.speed * Time(s);
        return travelled + cakes_[i].ahead + (i == 0 ? HandHalfDepth : view_.cakeHalfDepth);
    }

    void CatchUp(PlannedCake& cake, int s) const {
        for (int k = cake.step + 1; k <= s; ++k) {
            const float hand = hands_[static_cast<std::size_t>(k)];
            cake.x = hand + (cake.x - hand) * cake.keep;
        }
        cake.step = s;
    }

    // Lists cake i for the first step from `from` on at which it reaches its next feature.
    void Schedule(std::size_t i, int from) {
        if (cakes_[i].next >= ahead_.size()) {
            return;
        }
        const float zMin = Feature(cakes_[i].next).zMin;
        if (from > steps_ || zMin > Front(i, steps_)) {
            return;
        }
        // The stack runs on at one speed, which points at the step; the model's own sums settle
        // it, as the front only moves forward from step to step.
        const float perStep = view_.speed * settings_.step;
        const float guess = std::ceil((zMin - Front(i, 0)) / perStep);
        int s = std::clamp(static_cast<int>(std::max(guess, 0.0f)), from, steps_);
        while (s > from && zMin <= Front(i, s - 1)) {
            --s;
        }
        while (zMin > Front(i, s)) {
            ++s;
        }
        due_[static_cast<std::size_t>(s) * words_ + i / 64] |= std::uint64_t{1} << (i % 64);
    }

    const TrackFeature& Feature(std::size_t f) const {
        return layout_.features[static_cast<std::size_t>(ahead_[f])];
    }

    std::size_t NextFor(float front, std::size_t from) const {
        std::size_t f = from;
        while (f < ahead_.size() && Feature(f).zMin <= view_.handZ + front) {
            ++f;
        }
        return f;
    }

    bool Touches(std::size_t i, const TrackFeature& feature, float t) const {
        const float half = i == 0 ? view_.handHalfWidth : view_.cakeHalfWidth;
        const float x = cakes_[i].x;
        float xMin = feature.xMin;
        float xMax = feature.xMax;
        float margin = settings_.margin;
        if (feature.mover >= 0) {
            const float pass =
                (feature.zMax - feature.zMin + 2.0f * view_.cakeHalfDepth) / view_.speed;
            const double from = view_.time + t - settings_.moverTimeMargin;
            const double to = view_.time + t + pass + settings_.moverTimeMargin;
            const MoverPath& path = layout_.movers[static_cast<std::size_t>(feature.mover)];
            if (!path.Covers(from, to, view_.cakeTop, xMin, xMax)) {
                return false;
            }
            margin = settings_.moverMargin;
        } else if (feature.yMin >= view_.cakeTop) {
            return false;
        }
        return x + half > xMin - margin && x - half < xMax + margin;
    }

    void Meet(std::size_t i, std::size_t f, int s) {
        const float t = Time(s);
        const TrackFeature& feature = Feature(f);
        // The hand itself only sweeps up free cakes; everything else meets the cakes.
        if ((i == 0 && feature.kind != FeatureKind::FreeCake) || taken_[f] ||
            !Touches(i, feature, t)) {
            return;
        }
        PlannedCake& cake = cakes_[i];
        switch (feature.kind) {
            case FeatureKind::Gate:
            case FeatureKind::FreeCake:
                break;
            case FeatureKind::SellGate:
                sold_ += cake.wealth;
                cake.alive = false;
                return;
            case FeatureKind::Spike:
                taken_[f] = 1;
                [[fallthrough]];
            case FeatureKind::Obstacle:
            case FeatureKind::Hole:
                cake.alive = false;
                for (std::size_t k = i + 1; k < cakes_.size(); ++k) {
                    if (cakes_[k].alive) {
                        scattered_ += cakes_[k].wealth;
                        cakes_[k].alive = false;
                    }
                }
                return;
        }
        if (feature.kind == FeatureKind::Gate) {
            cake.wealth += feature.gain;
            return;
        }
        // A free cake: whoever touches it first takes it to the front of the stack.
        taken_[f] = 1;
        const std::size_t slot = Stacked();
        const float ahead = view_.spacing * static_cast<float>(slot);
        const float front = view_.speed * t + ahead + view_.cakeHalfDepth;
        const float keep = setup_.joiningKeep.empty()
                               ? 0.0f
                               : setup_.joiningKeep[std::min(slot, setup_.joiningKeep.size() - 1)];
        // It rides from the step it joined in, and may meet what lies ahead in that step still.
        cakes_.push_back({0.5f * (feature.xMin + feature.xMax), ahead, 1.0f, keep,
                          NextFor(front, f + 1), true, s - 1});
        Schedule(cakes_.size() - 1, s);
    }

    std::size_t Stacked() const {
        return static_cast<std::size_t>(std::count_if(
            cakes_.begin() + 1, cakes_.end(), [](const PlannedCake& c) { return c.alive; }));
    }

    const StackView& view_;
    const TrackLayout& layout_;
    const LanePlanner::Setup& setup_;
    const std::vector<int>& ahead_;
    const LanePlanner::Settings& settings_;
    std::vector<PlannedCake> cakes_;
    std::vector<char> taken_;
    int steps_;
    // The cakes that reach a feature at each step, a bit per cake in stack order, `words_` words
    // a step: within a step they meet what lies ahead in that order, as the game's would.
    std::size_t words_;
    std::vector<std::uint64_t> due_;
    int played_ = 0;
    // The hand's x after each step.
    std::vector<float> hands_;
    float sold_ = 0.0f;
    float scattered_ = 0.0f;
};

}  // namespace

LanePlanner::Setup LanePlanner::Prepare(const StackView& view, const TrackLayout& layout) const {
    Setup setup;
    float front = 0.0f;
    for (const StackCake& cake : view.cakes) {
        front = std::max(front, cake.z - view.handZ);
    }
    // Cakes that join during the look-ahead ride further ahead still.
    const float reach = view.handZ + front + view.speed * settings_.horizon +
                        view.spacing * static_cast<float>(layout.features.size());
    for (std::size_t f = 0; f < layout.features.size(); ++f) {
        const TrackFeature& feature = layout.features[f];
        if (feature.zMax >= PassedBefore(view) && feature.zMin <= reach) {
            setup.ahead.push_back(static_cast<int>(f));
        }
    }
    const float frames = settings_.step / view.frameTime;
    const auto keep = [frames](float share) {
        return std::pow(1.0f - std::clamp(share, 0.0f, 1.0f), frames);
    };
    for (const StackCake& cake : view.cakes) {
        setup.stackedKeep.push_back(keep(cake.followShare));
    }
    for (const float share : view.followShares) {
        setup.joiningKeep.push_back(keep(share));
    }
    return setup;
}

float LanePlanner::Score(const StackView& view, const TrackLayout& layout, const Setup& setup,
                         const LanePlan& plan) const {
    PlanRun run(view, layout, setup, settings_);
    run.Steer(plan);
    run.PlayTo(run.steps());
    return run.Worth(plan);
}

float LanePlanner::Score(const StackView& view, const TrackLayout& layout,
                         const LanePlan& plan) const {
    return Score(view, layout, Prepare(view, layout), plan);
}

LanePlan LanePlanner::Choose(const StackView& view, const TrackLayout& layout) const {
    const Setup setup = Prepare(view, layout);
    std::vector<float> lanes;
    for (int i = 0; i < settings_.lanes; ++i) {
        const float share = static_cast<float>(i) / static_cast<float>(settings_.lanes - 1);
        lanes.push_back(-view.maxHandX + 2.0f * view.maxHandX * share);
    }
    constexpr std::array<float, 2> laters{0.6f, 1.2f};
    struct Single {
        float score;
        LanePlan plan;
        std::size_t lane;
    };
    // A plan that changes lane later plays as its first lane's until then, so each single lane's
    // run is kept at those points and the changes play on from there.
    std::vector<PlanRun> kept;
    std::vector<Single> singles;
    for (std::size_t l = 0; l < lanes.size(); ++l) {
        const LanePlan plan{lanes[l], -1.0f, lanes[l]};
        PlanRun run(view, layout, setup, settings_);
        run.Steer(plan);
        for (const float later : laters) {
            run.PlayTo(SwitchStep(settings_, later) - 1);
            kept.push_back(run);
        }
        run.PlayTo(run.steps());
        singles.push_back({run.Worth(plan), plan, l});
    }
    // Stable, so that equal scores keep the lanes' order and the choice stays deterministic.
    std::stable_sort(singles.begin(), singles.end(),
                     [](const Single& a, const Single& b) { return a.score > b.score; });
    std::pair<float, LanePlan> best = {singles.front().score, singles.front().plan};
    const std::size_t seeds =
        std::min(singles.size(), static_cast<std::size_t>(settings_.secondLaneSeeds));
    for (std::size_t s = 0; s < seeds; ++s) {
        for (std::size_t k = 0; k < laters.size(); ++k) {
            for (const float lane : lanes) {
                const LanePlan plan{singles[s].plan.first, laters[k], lane};
                if (lane == plan.first) {
                    continue;
                }
                PlanRun run = kept[singles[s].lane * laters.size() + k];
                run.Steer(plan);
                run.PlayTo(run.steps());
                const float score = run.Worth(plan);
                if (score > best.first) {
                    best = {score, plan};
                }
            }
        }
    }
    return best.second;
}

}  // namespace game
