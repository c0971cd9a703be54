/*
 * Checks single tweens: what each kind animates, when it advances, and how it loops, turns, stops
 * and dies. The fixture places a prop under a turned, scaled parent and keeps a second object
 * apart, whose hooks can act on the first and watch it. Parameterised tests run tables of kinds,
 * timings, loops and turns, and the remaining ones cover a single rule each. Times are picked to
 * fall on whole frames of 1/60 s, so that a test can look at the frame before an end as well as at
 * the end.
 */
#include <cmath>
#include <string>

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

// A prop under a turned, scaled parent, so that world and local tweens differ: its local
// position (1, 2, 3) is the world position (16, 4, -2).
class TweenTest : public testing_support::EngineTest {
  protected:
    // The parent doubles (1, 2, 3) to (2, 4, 6), its quarter turn about Y makes that (6, 4, -2),
    // and its own position adds 10 to x. The world-space cases below rely on this (16, 4, -2).
    TweenTest() {
        GameObject* parent = engine().CreateGameObject("Parent");
        parent->transform()->SetLocalPosition({10, 0, 0});
        parent->transform()->SetLocalEulerAngles({0, 90, 0});
        parent->transform()->SetLocalScale(Vector3(2));
        object = engine().CreateGameObject("Prop");
        // The scale cases expect {3, 1, 1} and the like for a single axis, so the prop must keep a
        // local scale of 1 here and not one that makes up for the parent's 2.
        object->transform()->SetParent(parent->transform(), false);
        object->transform()->SetLocalPosition({1, 2, 3});
        prop = object->AddComponent<Prop>();
        // Stands outside the parent and the prop, so its hooks go on running when a test destroys
        // the prop's object.
        other = engine().CreateGameObject("Other");
        watcher = other->AddComponent<Prop>();
    }

    Transform* transform() const { return object->transform(); }

    GameObject* object = nullptr;
    Prop* prop = nullptr;
    GameObject* other = nullptr;
    Prop* watcher = nullptr;
};

float Distance(const Vector3& a, const Vector3& b) {
    return glm::distance(a, b);
}

float Degrees(const Quaternion& a, const Quaternion& b) {
    return Rotation::Angle(a, b);
}

// Both functions are plain pointers and get the fixture as an argument, because the table is built
// before any fixture exists. error measures against a fixed target, so it can be called before the
// tween starts, for the full distance, as well as during it.
struct KindCase {
    const char* name;
    Tween (*start)(TweenTest&);  // a 0.5 s tween
    float (*error)(TweenTest&);  // how far the animated value is from the target
    float tolerance;             // left at the end frame: world placement goes through the parent
};

class TweenKindTest : public TweenTest, public ::testing::WithParamInterface<KindCase> {
  public:
    // The fixture's members are protected, and a derived class may reach them only through its own
    // type, hence the cast. It holds because the test passes *this, which is a TweenKindTest;
    // another TweenTest must not be passed in.
    static Transform* T(TweenTest& f) { return static_cast<TweenKindTest&>(f).transform(); }
    static Prop* P(TweenTest& f) { return static_cast<TweenKindTest&>(f).prop; }
};

const KindCase Kinds[] = {
    {"Move",
     [](TweenTest& f) {
         return Tweens::Move(TweenKindTest::T(f), {3, 4, 5}, 0.5f);
     },
     [](TweenTest& f) {
         return Distance(TweenKindTest::T(f)->position(), {3, 4, 5});
     },
     1e-4f},
    {"MoveX", [](TweenTest& f) { return Tweens::MoveX(TweenKindTest::T(f), 7, 0.5f); },
     [](TweenTest& f) {
         // Only x changes: 4 and -2 are the prop's starting world y and z. The parent's quarter
         // turn makes world x run along local z, so a tween that wrote local x instead would miss.
         return Distance(TweenKindTest::T(f)->position(), {7, 4, -2});
     },
     1e-4f},
    {"MoveY", [](TweenTest& f) { return Tweens::MoveY(TweenKindTest::T(f), -1, 0.5f); },
     [](TweenTest& f) {
         return Distance(TweenKindTest::T(f)->position(), {16, -1, -2});
     },
     1e-4f},
    {"MoveZ", [](TweenTest& f) { return Tweens::MoveZ(TweenKindTest::T(f), 9, 0.5f); },
     [](TweenTest& f) {
         return Distance(TweenKindTest::T(f)->position(), {16, 4, 9});
     },
     1e-4f},
    {"LocalMove",
     [](TweenTest& f) {
         return Tweens::LocalMove(TweenKindTest::T(f), {-1, -2, -3}, 0.5f);
     },
     [](TweenTest& f) {
         // Local values are written directly, so they have to land on the target with no error at
         // all.
         return Distance(TweenKindTest::T(f)->localPosition(), {-1, -2, -3});
     },
     0.0f},
    {"LocalMoveX", [](TweenTest& f) { return Tweens::LocalMoveX(TweenKindTest::T(f), 5, 0.5f); },
     [](TweenTest& f) {
         return Distance(TweenKindTest::T(f)->localPosition(), {5, 2, 3});
     },
     0.0f},
    {"LocalMoveY", [](TweenTest& f) { return Tweens::LocalMoveY(TweenKindTest::T(f), 5, 0.5f); },
     [](TweenTest& f) {
         return Distance(TweenKindTest::T(f)->localPosition(), {1, 5, 3});
     },
     0.0f},
    {"LocalMoveZ", [](TweenTest& f) { return Tweens::LocalMoveZ(TweenKindTest::T(f), 5, 0.5f); },
     [](TweenTest& f) {
         return Distance(TweenKindTest::T(f)->localPosition(), {1, 2, 5});
     },
     0.0f},
    {"Rotate",
     [](TweenTest& f) {
         return Tweens::Rotate(TweenKindTest::T(f), Rotation::Euler({0, 0, 90}), 0.5f);
     },
     [](TweenTest& f) {
         return Degrees(TweenKindTest::T(f)->rotation(), Rotation::Euler({0, 0, 90}));
     },
     0.05f},
    {"RotateEuler",
     [](TweenTest& f) {
         return Tweens::RotateEuler(TweenKindTest::T(f), {30, 0, 0}, 0.5f);
     },
     [](TweenTest& f) {
         return Degrees(TweenKindTest::T(f)->rotation(), Rotation::Euler({30, 0, 0}));
     },
     0.05f},
    {"LocalRotate",
     [](TweenTest& f) {
         return Tweens::LocalRotate(TweenKindTest::T(f), Rotation::Euler({0, 45, 0}), 0.5f);
     },
     [](TweenTest& f) {
         return Degrees(TweenKindTest::T(f)->localRotation(), Rotation::Euler({0, 45, 0}));
     },
     0.05f},
    {"LocalRotateEuler",
     [](TweenTest& f) {
         return Tweens::LocalRotateEuler(TweenKindTest::T(f), {0, 0, -90}, 0.5f);
     },
     [](TweenTest& f) {
         return Degrees(TweenKindTest::T(f)->localRotation(), Rotation::Euler({0, 0, -90}));
     },
     0.05f},
    {"Scale",
     [](TweenTest& f) {
         return Tweens::Scale(TweenKindTest::T(f), {2, 3, 4}, 0.5f);
     },
     [](TweenTest& f) {
         return Distance(TweenKindTest::T(f)->localScale(), {2, 3, 4});
     },
     0.0f},
    {"ScaleUniform", [](TweenTest& f) { return Tweens::Scale(TweenKindTest::T(f), 0.5f, 0.5f); },
     [](TweenTest& f) { return Distance(TweenKindTest::T(f)->localScale(), Vector3(0.5f)); }, 0.0f},
    {"ScaleX", [](TweenTest& f) { return Tweens::ScaleX(TweenKindTest::T(f), 3, 0.5f); },
     [](TweenTest& f) {
         return Distance(TweenKindTest::T(f)->localScale(), {3, 1, 1});
     },
     0.0f},
    {"ScaleY", [](TweenTest& f) { return Tweens::ScaleY(TweenKindTest::T(f), 3, 0.5f); },
     [](TweenTest& f) {
         return Distance(TweenKindTest::T(f)->localScale(), {1, 3, 1});
     },
     0.0f},
    {"ScaleZ", [](TweenTest& f) { return Tweens::ScaleZ(TweenKindTest::T(f), 0, 0.5f); },
     [](TweenTest& f) {
         return Distance(TweenKindTest::T(f)->localScale(), {1, 1, 0});
     },
     0.0f},
    {"Field",
     [](TweenTest& f) {
         Prop* p = TweenKindTest::P(f);
         return Tweens::Field(p, &p->value, 8, 0.5f);
     },
     [](TweenTest& f) { return std::abs(TweenKindTest::P(f)->value - 8.0f); }, 0.0f},
    {"Float",
     [](TweenTest& f) {
         Prop* p = TweenKindTest::P(f);
         // Unlike Field, this one reads and writes through functions. p comes first as the owner,
         // and the lambdas use it too, so it must outlive their last call.
         return Tweens::Float(
             p, [p] { return p->value; }, [p](float v) { p->value = v; }, 8, 0.5f);
     },
     [](TweenTest& f) { return std::abs(TweenKindTest::P(f)->value - 8.0f); }, 0.0f},
    {"Accessor",
     [](TweenTest& f) {
         // The getter and setter are template arguments, fixed at compile time, so only the object
         // is passed at run time.
         return Tweens::Accessor<Prop, Prop::Value, Prop::SetValue>(TweenKindTest::P(f), 8, 0.5f);
     },
     [](TweenTest& f) { return std::abs(TweenKindTest::P(f)->value - 8.0f); }, 0.0f},
};

TEST_P(TweenKindTest, IsHalfWayAtHalfTimeAndOnTargetAtItsEndFrame) {
    const KindCase& c = GetParam();
    // Has to be read before the tween is made: it is the whole distance that the later checks take
    // fractions of. For MoveX it is 7 to 16, so 9.
    const float initial = c.error(*this);
    const Tween tween = c.start(*this).Eased(Ease::Linear);
    Tick(15);
    EXPECT_NEAR(c.error(*this), initial / 2, initial * 0.01f + c.tolerance);
    Tick(14);
    // One frame of 30 is left, so the error should be initial / 30; half of that is the limit.
    // MoveX still has 0.3 to go and must exceed 0.15 plus its tolerance.
    EXPECT_GT(c.error(*this), c.tolerance + initial / 60) << "arrived a frame early";
    EXPECT_TRUE(tween.IsAlive());
    Tick();
    EXPECT_LE(c.error(*this), c.tolerance);
    EXPECT_FALSE(tween.IsAlive());
}

INSTANTIATE_TEST_SUITE_P(Kinds, TweenKindTest, ::testing::ValuesIn(Kinds),
                         [](const ::testing::TestParamInfo<KindCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(TweenTest, SingleAxisMoveLeavesTheOtherAxesToWhateverElseMovesThem) {
    Tweens::LocalMoveY(transform(), 5, 0.5f);
    for (int frame = 1; frame <= 30; ++frame) {
        // The hook puts y back to 2 in every update, before the tween's turn. The tween must
        // therefore work from the start it read once and write y alone: on frame 30 it sets 5 and
        // leaves x at 30. A tween that wrote the whole vector would undo the hook's x.
        prop->onUpdate = [this, frame] { transform()->SetLocalPosition({float(frame), 2, 3}); };
        Tick();
    }
    EXPECT_EQ(transform()->localPosition(), Vector3(30, 5, 3));
}

TEST_F(TweenTest, UsesOutQuadWhenNoEaseIsNamed) {
    Tweens::Field(prop, &prop->value, 1, 0.5f);
    Tick(15);
    // OutQuad at half time is 1 - 0.5^2 = 0.75, where Linear would give 0.5.
    EXPECT_NEAR(prop->value, 0.75f, 1e-5f);
}

// Where a tween is made decides the first step 8 that advances it.
enum class MadeIn { BetweenFrames, Update, LateUpdate, CompletionCallback };

struct TimingCase {
    const char* name;
    MadeIn where;
    float duration;
    long long framesToEnd;  // from the frame in which it was made
};

class TweenTimingTest : public TweenTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(TweenTimingTest, AdvancesFromTheNextStepEightItMeets) {
    const TimingCase& c = GetParam();
    long long made = -1;
    long long done = -1;
    // Has to run just once for each case, as a second run would overwrite made and spoil the
    // difference. It refers to locals of the test, which outlive the 20 ticks below.
    auto make = [&] {
        made = Time::frameCount();
        Tweens::Field(prop, &prop->value, 1, c.duration).WhenDone([&] {
            done = Time::frameCount();
        });
    };
    Tick(3);
    switch (c.where) {
        case MadeIn::BetweenFrames:
            make();
            break;
        case MadeIn::Update:
            prop->onUpdate = make;
            break;
        case MadeIn::LateUpdate:
            prop->onLateUpdate = make;
            break;
        case MadeIn::CompletionCallback:
            // A tween of no length ends at the next advance and runs make from inside step 8. The
            // new tween must not be picked up by the pass that is under way.
            Tweens::Field(watcher, &watcher->value, 1, 0).WhenDone(make);
            break;
    }
    Tick(20);
    // Without this a hook that never ran would leave made and done both at -1, and their
    // difference of 0 would pass for the ZeroDurationInUpdate case.
    ASSERT_GE(made, 0);
    EXPECT_EQ(done - made, c.framesToEnd);
}

// 0.1 s is 6 advances. A tween made in Update gets its first in the same frame and ends 5 frames
// later. One made in LateUpdate or in a completion callback has missed that frame's pass, and one
// made between frames carries the number of the frame before, so these end after 6. With no
// duration the first advance is also the last, which gives 0 and 1.
INSTANTIATE_TEST_SUITE_P(
    Rule, TweenTimingTest,
    ::testing::Values(TimingCase{"BetweenFrames", MadeIn::BetweenFrames, 0.1f, 6},
                      TimingCase{"InUpdate", MadeIn::Update, 0.1f, 5},
                      TimingCase{"InLateUpdate", MadeIn::LateUpdate, 0.1f, 6},
                      TimingCase{"InACompletionCallback", MadeIn::CompletionCallback, 0.1f, 6},
                      TimingCase{"ZeroDurationBetweenFrames", MadeIn::BetweenFrames, 0.0f, 1},
                      TimingCase{"ZeroDurationInUpdate", MadeIn::Update, 0.0f, 0},
                      TimingCase{"ZeroDurationInLateUpdate", MadeIn::LateUpdate, 0.0f, 1},
                      TimingCase{"ZeroDurationInACompletionCallback", MadeIn::CompletionCallback,
                                 0.0f, 1}),
    [](const ::testing::TestParamInfo<TimingCase>& info) { return std::string(info.param.name); });

TEST_F(TweenTest, ReadsItsStartValueWhenItsDelayEnds) {
    Tweens::Field(prop, &prop->value, 20, 0.5f).Eased(Ease::Linear).Delayed(0.25f);
    Tick(5);
    // Changed while the tween waits, so that the two possible starts differ: from 10 the value is
    // 15 half way, from the original value it would not be.
    prop->value = 10;
    Tick(10);
    EXPECT_EQ(prop->value, 10.0f) << "moved during its delay";
    Tick(15);
    EXPECT_NEAR(prop->value, 15.0f, 1e-4f);
    // Delay and duration take 15 + 30 frames; this is frame 44, the last one before the end.
    Tick(14);
    EXPECT_LT(prop->value, 20.0f);
    Tick();
    EXPECT_EQ(prop->value, 20.0f);
}

// frames is how far the test ticks before it looks, and expected the value at that moment. ended
// says whether all cycles are over by then, which also decides between one callback and none.
struct LoopCase {
    const char* name;
    int cycles;
    LoopMode mode;
    int frames;
    float expected;
    bool ended;
};

class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

// 0 to 1 over 0.25 s (15 frames), Linear.
TEST_P(TweenLoopTest, IsWhereItsCyclesPutIt) {
    const LoopCase& c = GetParam();
    int calls = 0;
    const Tween tween = Tweens::Field(prop, &prop->value, 1, 0.25f)
                            .Eased(Ease::Linear)
                            .Looped(c.cycles, c.mode)
                            .WhenDone([&] { ++calls; });
    Tick(c.frames);
    EXPECT_NEAR(prop->value, c.expected, 1e-5f);
    EXPECT_EQ(tween.IsAlive(), !c.ended);
    EXPECT_EQ(calls, c.ended ? 1 : 0);
    if (c.ended) {
        // The check above allows rounding error; the last frame of an ended tween does not.
        EXPECT_EQ(prop->value, c.expected) << "an ended tween lands exactly";
        Tick(30);
        EXPECT_EQ(calls, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cycles, TweenLoopTest,
    ::testing::Values(
        LoopCase{"RestartMidFirstCycle", 3, LoopMode::Restart, 6, 0.4f, false},
        LoopCase{"RestartMidSecondCycle", 3, LoopMode::Restart, 21, 0.4f, false},
        LoopCase{"RestartFrameBeforeTheEnd", 3, LoopMode::Restart, 44, 14 / 15.0f, false},
        LoopCase{"RestartEnd", 3, LoopMode::Restart, 45, 1.0f, true},
        LoopCase{"PingPongOnTheWayBack", 2, LoopMode::PingPong, 21, 0.6f, false},
        LoopCase{"PingPongEvenEndsAtTheStart", 2, LoopMode::PingPong, 30, 0.0f, true},
        LoopCase{"PingPongOddEndsAtTheTarget", 3, LoopMode::PingPong, 45, 1.0f, true},
        LoopCase{"ForeverRestart", -1, LoopMode::Restart, 1000, 10 / 15.0f, false},
        LoopCase{"ForeverPingPongForth", -1, LoopMode::PingPong, 995, 1 / 3.0f, false},
        LoopCase{"ForeverPingPongBack", -1, LoopMode::PingPong, 1010, 2 / 3.0f, false}),
    [](const ::testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

struct TurnCase {
    const char* name;
    Vector3 from;  // Euler degrees
    Quaternion to;
    Quaternion halfway;  // the shorter way
};

class TweenTurnTest : public TweenTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TweenTurnTest, TurnsTheShorterWay) {
    const TurnCase& c = GetParam();
    transform()->SetLocalEulerAngles(c.from);
    Tweens::LocalRotate(transform(), c.to, 0.5f).Eased(Ease::Linear);
    Tick(15);
    // The end alone can't tell the two ways round apart, since both lead to the same orientation.
    // Half way they are 180 degrees apart for a turn about one axis.
    EXPECT_LT(Rotation::Angle(transform()->localRotation(), c.halfway), 0.05f);
    Tick(15);
    EXPECT_LT(Rotation::Angle(transform()->localRotation(), c.to), 0.05f);
}

// From 10 to 350 the shorter way is 20 degrees back through 0; the longer one would be at 180 half
// way. A negated quaternion is the same orientation, but blending towards it unchanged would go
// the long way, so the sign has to be dealt with. 270 is reached as -90, by way of -45.
INSTANTIATE_TEST_SUITE_P(
    Orientations, TweenTurnTest,
    ::testing::Values(
        TurnCase{
            "AcrossZero", {0, 0, 10}, Rotation::Euler({0, 0, 350}), Rotation::Euler({0, 0, 0})},
        TurnCase{
            "NegatedTarget", {0, 0, 10}, -Rotation::Euler({0, 0, 350}), Rotation::Euler({0, 0, 0})},
        TurnCase{"ThreeQuartersIsAQuarterBack",
                 {0, 0, 0},
                 Rotation::Euler({0, 0, 270}),
                 Rotation::Euler({0, 0, -45})},
        TurnCase{
            "AboutTwoAxes", {0, 0, 0}, Rotation::Euler({0, 90, 0}), Rotation::Euler({0, 45, 0})}),
    [](const ::testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.name); });

TEST_F(TweenTest, DiesWithItsObjectWithoutCallingBack) {
    int calls = 0;
    const Tween move = Tweens::LocalMove(transform(), {9, 9, 9}, 0.5f).WhenDone([&] { ++calls; });
    float field = 0;
    const Tween accessor =
        Tweens::Accessor<Prop, Prop::Value, Prop::SetValue>(prop, 1, 0.5f).WhenDone([&] {
            ++calls;
        });
    // The float is a local of the test and would still be valid to write; the tween must stop
    // because its owner, the prop, goes with the object.
    const Tween fieldTween = Tweens::Field(prop, &field, 1, 0.5f).WhenDone([&] { ++calls; });
    Tick(10);
    const Vector3 before = transform()->localPosition();
    const float valueBefore = prop->value;
    const float fieldBefore = field;
    Vector3 seen{0.0f};
    float seenValue = 0;
    float seenField = 0;
    // Destroyed in this frame's update: the object lingers to the end of the frame, but its
    // tweens must not touch it again.
    watcher->onUpdate = [this] { engine().Destroy(object); };
    // LateUpdate comes after the tweens' step, so these are the values that step left. They have
    // to be read now, because after the tick the object may no longer be there to ask.
    watcher->onLateUpdate = [&] {
        seen = transform()->localPosition();
        seenValue = prop->value;
        seenField = field;
    };
    Tick();
    EXPECT_EQ(seen, before);
    EXPECT_EQ(seenValue, valueBefore);
    EXPECT_EQ(seenField, fieldBefore);
    EXPECT_FALSE(move.IsAlive());
    EXPECT_FALSE(accessor.IsAlive());
    EXPECT_FALSE(fieldTween.IsAlive());
    // Together with the frames before, well past the 0.5 s at which the callbacks would have come.
    Tick(30);
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, FieldTweenDiesWithItsOwner) {
    float value = 0;
    int calls = 0;
    const Tween tween = Tweens::Field(watcher, &value, 1, 0.5f).WhenDone([&] { ++calls; });
    Tick(5);
    engine().Destroy(other);
    Tick(30);
    EXPECT_FALSE(tween.IsAlive());
    EXPECT_EQ(calls, 0);
    EXPECT_LT(value, 1.0f);
}

TEST_F(TweenTest, StopLeavesTheValueWithoutCallingBack) {
    int calls = 0;
    const Tween tween = Tweens::Field(prop, &prop->value, 1, 0.5f).WhenDone([&] { ++calls; });
    Tick(10);
    // The exact comparison below holds only if nothing writes the value after Stop, not even a
    // last landing.
    const float stopped = prop->value;
    tween.Stop();
    Tick(30);
    EXPECT_EQ(prop->value, stopped);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(tween.IsAlive());
}

TEST_F(TweenTest, StopAtTheEndLandsAndCallsBackOnceEvenDuringItsDelay) {
    int calls = 0;
    prop->value = 3;
    const Tween tween =
        Tweens::Field(prop, &prop->value, 1, 0.5f).Delayed(1).WhenDone([&] { ++calls; });
    // Frame 10 of a delay of 60: the tween hasn't read its start of 3 yet, but must still land on
    // 1.
    Tick(10);
    tween.Stop(true);
    EXPECT_EQ(prop->value, 1.0f);
    EXPECT_EQ(calls, 1);
    tween.Stop(true);
    // 60 frames of delay and 30 of movement would have ended the tween by now, so a second
    // callback would show.
    Tick(90);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, StopAllTakesEveryTweenOfAnObjectAndNoOther) {
    const Tween move = Tweens::LocalMove(transform(), {9, 9, 9}, 0.5f);
    const Tween accessor = Tweens::Accessor<Prop, Prop::Value, Prop::SetValue>(prop, 1, 0.5f);
    const TweenSequence sequence = Tweens::Sequence().Then(Tweens::ScaleY(transform(), 2, 0.5f));
    const Tween elsewhere = Tweens::Field(watcher, &watcher->value, 1, 0.5f);
    // The move belongs to the transform and the accessor to the prop, both on this object. The
    // sequence counts once, through the object its step moves.
    EXPECT_EQ(Tweens::StopAll(object), 3);
    EXPECT_FALSE(move.IsAlive());
    EXPECT_FALSE(accessor.IsAlive());
    EXPECT_FALSE(sequence.IsAlive());
    EXPECT_TRUE(elsewhere.IsAlive());
}

TEST_F(TweenTest, StopAllOfOneComponentLeavesTheObjectsOtherComponents) {
    const Tween move = Tweens::LocalMove(transform(), {9, 9, 9}, 0.5f);
    Tweens::Accessor<Prop, Prop::Value, Prop::SetValue>(prop, 4, 0.5f);
    // Given a component instead of the object, it takes the accessor only. The true makes it land
    // on 4 at once, without a tick.
    EXPECT_EQ(Tweens::StopAll(prop, true), 1);
    EXPECT_EQ(prop->value, 4.0f);
    EXPECT_TRUE(move.IsAlive());
}

TEST_F(TweenTest, ShutdownDropsEverythingWithoutCallingBack) {
    int calls = 0;
    const Tween tween = Tweens::Field(prop, &prop->value, 1, 0.5f).WhenDone([&] { ++calls; });
    Tweens::Sequence()
        .Then(Tweens::LocalMoveX(transform(), 1, 0.5f).WhenDone([&] { ++calls; }))
        .WhenDone([&] { ++calls; });
    // Has no owner, so no object's end can take it along; shutdown has to drop it by itself.
    Tweens::Float(
        nullptr, [] { return 0.0f; }, [](float) {}, 1, 0.5f)
        .WhenDone([&] { ++calls; });
    Tick(5);
    ShutDown();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(tween.IsAlive());
    // The handle outlives the tween system. Stopping through it must do no more than return.
    tween.Stop(true);
}

TEST_F(TweenTest, ANullTargetMakesNothing) {
    // A null target still returns a handle that can be chained, so callers needn't check before
    // adding WhenDone; the callback is never run.
    const Tween tween =
        Tweens::Move(nullptr, {1, 1, 1}, 0.5f).WhenDone([] { FAIL() << "called back"; });
    const Tween accessor =
        Tweens::Accessor<Prop, Prop::Value, Prop::SetValue>(nullptr, 1, 0.5f).WhenDone([] {
            FAIL() << "called back";
        });
    EXPECT_FALSE(tween.IsAlive());
    EXPECT_FALSE(accessor.IsAlive());
    EXPECT_EQ(engine().tweens.ActiveCount(), 0u);
    // Longer than the 30 frames the tweens would have lasted, so a callback kept by mistake would
    // fail the test here.
    Tick(40);
}

TEST_F(TweenTest, FinishedTweensLeaveNothingBehind) {
    for (int i = 0; i < 100; ++i) {
        // Durations run from 0 to 0.09 s, at most 6 frames, so 10 ticks end them all. Some end on
        // the same frame and others one after another, which removes tweens from the middle of the
        // active ones while the rest go on.
        Tweens::Field(prop, &prop->value, 1, 0.01f * float(i % 10));
    }
    EXPECT_EQ(engine().tweens.ActiveCount(), 100u);
    Tick(10);
    EXPECT_EQ(engine().tweens.ActiveCount(), 0u);
    const Tween late = Tweens::Field(prop, &prop->value, 2, 0.5f).Eased(Ease::Linear);
    Tick(15);
    // The value starts at 1, where the first hundred left it, and is half way to 2 after 15 of 30
    // frames. Any of them still writing would pull it back to 1.
    EXPECT_NEAR(prop->value, 1.5f, 1e-5f) << "a later tween must find a clean slate";
    EXPECT_TRUE(late.IsAlive());
}

}  // namespace
}  // namespace engine
