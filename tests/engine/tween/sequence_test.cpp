/*
 * Checks when the steps of a tween sequence run, what they leave behind and how a sequence ends.
 * The timeline table builds sequences from logging steps and compares the whole log, so order,
 * frame and number of callbacks are all checked at once. The other tests move a real transform and
 * look at its values between ticks, covering loops, rotation, destroyed objects and stopping.
 * Frame numbers follow from the 60 frames a second that Tick steps through.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/rotation.h"
#include "engine/runtime/engine.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_test_support.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

using tween_testing::Prop;
using Log = std::vector<std::string>;

// Steps that each move a float of their own and note "name@frame" when they end; frames count
// from 1 at 1/60 s, so 0.25 s ends at frame 15.
struct Timeline {
    Prop* prop = nullptr;
    // Tweens hold pointers to these floats while further steps are added. A std::map keeps its
    // elements in place as it grows; a vector or an unordered flat table would not.
    std::map<std::string, float> values;
    Log log;

    void Note(const std::string& name) {
        log.push_back(name + "@" + std::to_string(Time::frameCount()));
    }
    Tween Step(const std::string& name, float duration) {
        // The prop is the tween's owner although the float isn't one of its members, so the step's
        // life is tied to the prop's object.
        return Tweens::Field(prop, &values[name], 1, duration)
            .Eased(Ease::Linear)
            .WhenDone([this, name] { Note(name); });
    }
};

class SequenceTest : public testing_support::EngineTest {
  protected:
    SequenceTest() {
        object = engine().CreateGameObject("Prop");
        timeline.prop = object->AddComponent<Prop>();
    }
    Transform* transform() const { return object->transform(); }

    GameObject* object = nullptr;
    Timeline timeline;
};

struct TimelineCase {
    const char* name;
    // A plain function pointer takes only lambdas without captures, so whatever a case needs has
    // to come through the Timeline.
    TweenSequence (*build)(Timeline&);
    Log expected;
};

class SequenceTimelineTest : public SequenceTest,
                             public ::testing::WithParamInterface<TimelineCase> {};

TEST_P(SequenceTimelineTest, EndsEachStepOnItsFrame) {
    const TimelineCase& c = GetParam();
    Timeline& t = timeline;
    c.build(t).WhenDone([&t] { t.Note("sequence"); });
    // The longest case ends at frame 90; the frames after that would show a callback that came
    // again.
    Tick(150);
    EXPECT_EQ(t.log, c.expected);
}

const TimelineCase Timelines[] = {
    {"ThenWaitsForEverythingBefore",
     [](Timeline& t) {
         // a and b both start at 0. c waits for the later of their ends, 1.0 s, not for a's 0.5 s,
         // and so ends at 1.25 s, frame 75.
         return Tweens::Sequence()
             .Then(t.Step("a", 0.5f))
             .With(t.Step("b", 1.0f))
             .Then(t.Step("c", 0.25f));
     },
     {"a@30", "b@60", "c@75", "sequence@75"}},
    {"WithStartsWhenTheDelayedStepBeforeStarts",
     [](Timeline& t) {
         // b starts with a's movement at 0.1 s, after the delay, and ends at 0.5 s, frame 30.
         // Started at 0 it would end at frame 24.
         return Tweens::Sequence().Then(t.Step("a", 1.0f).Delayed(0.1f)).With(t.Step("b", 0.4f));
     },
     {"b@30", "a@66", "sequence@66"}},
    {"WithInAnEmptySequenceStartsAtZeroAndKeepsItsOwnDelay",
     [](Timeline& t) {
         return Tweens::Sequence().With(t.Step("a", 0.6f)).With(t.Step("b", 0.2f).Delayed(0.3f));
     },
     {"b@30", "a@36", "sequence@36"}},
    {"AtPlacesAStepAtATime",
     [](Timeline& t) {
         // At doesn't push a back: b runs from 0.25 to 0.5 s inside it, and the sequence still
         // ends with a.
         return Tweens::Sequence().Then(t.Step("a", 1.0f)).At(0.25f, t.Step("b", 0.25f));
     },
     {"b@30", "a@60", "sequence@60"}},
    {"ThenWaitLeavesAGap",
     [](Timeline& t) {
         return Tweens::Sequence().Then(t.Step("a", 0.25f)).ThenWait(0.5f).Then(t.Step("b", 0.25f));
     },
     {"a@15", "b@60", "sequence@60"}},
    {"ATrailingGapDelaysTheEnd",
     [](Timeline& t) { return Tweens::Sequence().Then(t.Step("a", 0.25f)).ThenWait(0.25f); },
     {"a@15", "sequence@30"}},
    {"WaitFirstMovesEverythingLater",
     [](Timeline& t) {
         return Tweens::Sequence()
             .Then(t.Step("a", 0.25f))
             .Then(t.Step("b", 0.25f))
             .WaitFirst(0.5f);
     },
     {"a@45", "b@60", "sequence@60"}},
    {"ItsDelayIsWaitedOnceNotEachCycle",
     [](Timeline& t) {
         // The first cycle ends at 0.5 + 0.25 s, frame 45, and the second 15 frames later. With
         // the delay in each cycle it would end at frame 90.
         return Tweens::Sequence().Then(t.Step("a", 0.25f)).Delayed(0.5f).Looped(2);
     },
     {"a@45", "a@60", "sequence@60"}},
    {"StepsCallBackEachCycleTheSequenceOnceAfterTheLast",
     [](Timeline& t) {
         return Tweens::Sequence().Then(t.Step("a", 0.25f)).Then(t.Step("b", 0.25f)).Looped(3);
     },
     {"a@15", "b@30", "a@45", "b@60", "a@75", "b@90", "sequence@90"}},
    {"PingPongCallsBackOnlyOnTheWayForth",
     [](Timeline& t) {
         // The way back fills frames 16 to 30 and ends the sequence, but a doesn't note its end
         // again.
         return Tweens::Sequence().Then(t.Step("a", 0.25f)).Looped(2, LoopMode::PingPong);
     },
     {"a@15", "sequence@30"}},
    {"AStepLoopsWithinItsPlace",
     [](Timeline& t) {
         // The step's own two cycles count as one place of 0.5 s, with a single callback at frame
         // 30.
         return Tweens::Sequence().Then(t.Step("a", 0.25f).Looped(2)).Then(t.Step("b", 0.25f));
     },
     {"a@30", "b@45", "sequence@45"}},
    {"ZeroLengthStepsEndAtTheFirstAdvance",
     [](Timeline& t) { return Tweens::Sequence().Then(t.Step("a", 0)).Then(t.Step("b", 0)); },
     {"a@1", "b@1", "sequence@1"}},
    {"AnEmptySequenceEndsAtItsFirstAdvance",
     [](Timeline&) { return Tweens::Sequence(); },
     {"sequence@1"}},
};

INSTANTIATE_TEST_SUITE_P(Steps, SequenceTimelineTest, ::testing::ValuesIn(Timelines),
                         [](const ::testing::TestParamInfo<TimelineCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SequenceTest, EachCycleRestartsFromTheValuesOfTheFirstRun) {
    transform()->SetLocalPosition({5, 0, 0});
    Tweens::Sequence()
        .Then(Tweens::LocalMoveX(transform(), 1, 0.25f).Eased(Ease::Linear))
        .Then(Tweens::LocalMoveX(transform(), 2, 0.25f).Eased(Ease::Linear))
        .Looped(2);
    // Frame 30 is both the end of the first cycle and the start of the second, and the start wins:
    // x is 5 again, not 2.
    Tick(30);
    EXPECT_NEAR(transform()->localPosition().x, 5.0f, 1e-4f)
        << "the second cycle starts where the first did";
    // Read again, the start would now be 50.
    transform()->SetLocalPosition({50, 0, 0});
    // 7 of 15 frames into the step from 5 to 1. The next 15 frames lead to 7 frames into the step
    // from 1 to 2, and the last 8 to its end.
    Tick(7);
    EXPECT_NEAR(transform()->localPosition().x, 5.0f - 4.0f * 7 / 15, 1e-4f);
    Tick(15);
    EXPECT_NEAR(transform()->localPosition().x, 1.0f + 7.0f / 15, 1e-4f);
    Tick(8);
    EXPECT_EQ(transform()->localPosition().x, 2.0f);
}

TEST_F(SequenceTest, PingPongPlaysEveryOtherCycleBackwardsAndEndsAtTheStart) {
    Tweens::Sequence()
        .Then(Tweens::LocalMoveX(transform(), 1, 0.25f).Eased(Ease::Linear))
        .Then(Tweens::LocalMoveX(transform(), 2, 0.25f).Eased(Ease::Linear))
        .Looped(2, LoopMode::PingPong);
    // 30 frames forth and 7 back: x has come down from 2 by 7/15, to 1 + 8/15. After 15 more it is
    // 7 frames into the first step reversed, 1 - 7/15 = 8/15.
    Tick(37);
    EXPECT_NEAR(transform()->localPosition().x, 1.0f + 8.0f / 15, 1e-4f);
    Tick(15);
    EXPECT_NEAR(transform()->localPosition().x, 8.0f / 15, 1e-4f);
    Tick(8);
    EXPECT_EQ(transform()->localPosition().x, 0.0f);
}

// A prop that moves out slowly while its squash is undone, slams back, then squashes; forever.
TweenSequence Masher(Transform* t, float speed, int* hits) {
    const Vector3 axis{1, 0, 0};
    // At speed 10 a cycle takes 0.1 + 1 + 0.2 + 0.2 = 1.5 s, 90 frames. The scale starts with the
    // delayed move and is done at 0.1 + 0.4 s, frame 30; the slam ends at 1.3 s, frame 78. The
    // sequence never ends by itself, so hits must stay valid while it lives.
    return Tweens::Sequence()
        .Then(Tweens::LocalMove(t, axis, 10 / speed).Eased(Ease::OutSine).Delayed(0.1f))
        .With(Tweens::Scale(t, Vector3(1), 4 / speed).Eased(Ease::OutSine))
        .Then(Tweens::LocalMove(t, -axis, 2 / speed).Eased(Ease::Linear).WhenDone([hits] {
            ++*hits;
        }))
        .Then(Tweens::Scale(t, {1.3f, 0.7f, 1.3f}, 2 / speed).Eased(Ease::Linear))
        .Looped(-1);
}

TEST_F(SequenceTest, ForeverRunsItsStepsOnTheSameFramesEveryCycle) {
    // The squash that ends a cycle is also the state the first one starts from, so every cycle has
    // the same squash to undo.
    transform()->SetLocalScale({1.3f, 0.7f, 1.3f});
    int hits = 0;
    std::vector<long long> hitFrames;
    std::vector<long long> unsquashedFrames;
    const TweenSequence masher = Masher(transform(), 10, &hits);
    EXPECT_FLOAT_EQ(masher.CycleDuration(), 1.5f);
    int seen = 0;
    bool wasUnsquashed = false;
    for (int frame = 1; frame <= 300; ++frame) {
        Tick();
        if (hits != seen) {
            seen = hits;
            hitFrames.push_back(Time::frameCount());
        }
        const bool unsquashed = transform()->localScale() == Vector3(1);
        // The scale stays at 1 until the next squash, so only the frame on which it gets there is
        // noted. The exact comparison needs the step to land without rounding error.
        if (unsquashed && !wasUnsquashed) {
            unsquashedFrames.push_back(Time::frameCount());
        }
        wasUnsquashed = unsquashed;
    }
    EXPECT_EQ(hitFrames, (std::vector<long long>{78, 168, 258}));
    EXPECT_EQ(unsquashedFrames, (std::vector<long long>{30, 120, 210, 300}));
    EXPECT_TRUE(masher.IsAlive());
}

TEST_F(SequenceTest, RotationStepsSwingTheShorterWayAndBack) {
    Tweens::Sequence()
        .Then(Tweens::LocalRotateEuler(transform(), {0, 0, 90}, 0.5f).Eased(Ease::OutBounce))
        .Then(Tweens::LocalRotateEuler(transform(), {0, 0, 0}, 0.5f).Eased(Ease::Linear))
        .Then(Tweens::LocalRotateEuler(transform(), {0, 0, -90}, 0.5f).Eased(Ease::OutBounce))
        .Then(Tweens::LocalRotateEuler(transform(), {0, 0, 0}, 0.5f).Eased(Ease::Linear))
        .Looped(-1);
    const float expected[] = {90, 0, -90, 0, 90, 0};
    for (float z : expected) {
        Tick(30);
        EXPECT_LT(Rotation::Angle(transform()->localRotation(), Rotation::Euler({0, 0, z})), 0.05f)
            << "at frame " << Time::frameCount();
    }
    // Frame 225 is frame 105 of the second 120-frame cycle, 15 frames into its last step and so
    // half way from -90 to 0.
    Tick(45);
    EXPECT_LT(Rotation::Angle(transform()->localRotation(), Rotation::Euler({0, 0, -45})), 0.05f)
        << "the linear way back from -90 passes -45, not 135";
}

TEST_F(SequenceTest, DiesWithTheObjectOfAnyStepWithoutCallingBack) {
    GameObject* part = engine().CreateGameObject("Part");
    const TweenSequence sequence = Tweens::Sequence()
                                       .Then(timeline.Step("a", 0.25f))
                                       .With(Tweens::LocalMoveX(part->transform(), 3, 0.5f))
                                       .Then(timeline.Step("b", 0.25f));
    sequence.WhenDone([this] { timeline.Note("sequence"); });
    Tick(5);
    engine().Destroy(part);
    // Left alone, the sequence would end at 0.75 s, frame 45, so by frame 65 a callback would have
    // been logged.
    Tick(60);
    EXPECT_FALSE(sequence.IsAlive());
    EXPECT_EQ(timeline.log, Log{});
    EXPECT_LT(timeline.values["a"], 1.0f) << "its other steps stopped too";
}

TEST_F(SequenceTest, DiesWithItsOwner) {
    GameObject* owner = engine().CreateGameObject("Owner");
    // A gap has no target of its own, so nothing but the owner passed here can end this sequence
    // before its time.
    const TweenSequence sequence = Tweens::Sequence(owner->transform()).ThenWait(1);
    sequence.WhenDone([this] { timeline.Note("sequence"); });
    Tick(5);
    engine().Destroy(owner);
    Tick(60);
    EXPECT_FALSE(sequence.IsAlive());
    EXPECT_EQ(timeline.log, Log{});
}

TEST_F(SequenceTest, AStepCallbackThatDestroysTheObjectStillLetsTheSequenceEnd) {
    const TweenSequence sequence =
        Tweens::Sequence().Then(Tweens::LocalMoveY(transform(), 1, 0.25f).WhenDone([this] {
            timeline.Note("fade");
            engine().Destroy(object);
        }));
    sequence.WhenDone([this] { timeline.Note("sequence"); });
    // The step's callback runs before the sequence's own, in the same frame. Destroying the target
    // there must not count as the sequence dying with it.
    Tick(20);
    EXPECT_EQ(timeline.log, (Log{"fade@15", "sequence@15"}));
}

TEST_F(SequenceTest, StopAtTheEndLandsEveryStepAndCallsBack) {
    const TweenSequence sequence =
        Tweens::Sequence()
            .Then(Tweens::LocalMoveX(transform(), 1, 0.25f))
            .Then(
                Tweens::LocalMoveX(transform(), 2, 0.25f).WhenDone([this] { timeline.Note("b"); }))
            .With(Tweens::ScaleY(transform(), 3, 0.25f));
    sequence.WhenDone([this] { timeline.Note("sequence"); });
    Tick(5);
    // Frame 5 is still inside the first step, yet x must be 2: the steps land in their order, so
    // the later target is the one that stays.
    sequence.Stop(true);
    EXPECT_EQ(transform()->localPosition().x, 2.0f);
    EXPECT_EQ(transform()->localScale().y, 3.0f);
    EXPECT_EQ(timeline.log, (Log{"b@5", "sequence@5"}));
    EXPECT_FALSE(sequence.IsAlive());
}

TEST_F(SequenceTest, StepsBelongToTheSequence) {
    const Tween step = Tweens::LocalMoveX(transform(), 1, 0.25f).Eased(Ease::Linear);
    const TweenSequence sequence = Tweens::Sequence().ThenWait(0.25f).Then(step);
    // Once the step is in the sequence its own handle no longer steers it. Had Stop or the 5 s
    // delay taken effect, x would not be 1 at frame 30, after the 0.25 s gap and the 0.25 s move.
    step.Stop();
    step.Delayed(5);
    Tick(30);
    EXPECT_EQ(transform()->localPosition().x, 1.0f);
    EXPECT_FALSE(sequence.IsAlive());
    EXPECT_FALSE(step.IsAlive());
}

}  // namespace
}  // namespace engine
