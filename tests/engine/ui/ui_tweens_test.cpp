/*
 * Checks the tweens that fade an image or a text and fill an image, mostly by running the same
 * tests over a table of cases. Each case supplies functions to make the tween and to read and set
 * the animated value, so the tests never name a component type. The expectations count frames of
 * 1/60 s: a tween of 0.5 s ends on frame 30. Remaining tests cover what the table cannot, namely
 * the untouched colour channels and play inside a sequence.
 */
#include "engine/ui/ui_tweens.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/runtime/engine.h"
#include "engine/tween/tween_test_support.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

using tween_testing::Prop;

class UiTweensTest : public testing_support::EngineTest {
  protected:
    UiTweensTest() {
        panel = engine().CreateGameObject("Panel");
        image = panel->AddComponent<Image>();
        // The channels all differ, so a tween that wrote to the wrong one would show.
        image->color = {0.2f, 0.4f, 0.6f, 1.0f};
        image->fillAmount = 0.0f;
        label = engine().CreateGameObject("Label");
        text = label->AddComponent<Text>();
        text->color = {0.1f, 0.3f, 0.5f, 1.0f};
        // Its onUpdate and onLateUpdate hooks let a test act or look in the middle of a frame.
        watcher = engine().CreateGameObject("Watcher")->AddComponent<Prop>();
    }

    GameObject* panel = nullptr;
    Image* image = nullptr;
    GameObject* label = nullptr;
    Text* text = nullptr;
    Prop* watcher = nullptr;
};

// One interface tween and the value it animates.
struct UiCase {
    const char* name;
    // Plain function pointers, so the lambdas in the table cannot capture and get the fixture as
    // an argument.
    Tween (*make)(UiTweensTest&, float to, float duration);
    float (*get)(UiTweensTest&);
    void (*set)(UiTweensTest&, float);
    // The object that carries the graphic, for tests that destroy it or tween its transform.
    GameObject* (*holder)(UiTweensTest&);
    // Must differ from the starting value, or there is no distance to measure: alpha goes from 1
    // to 0 or 0.25, fill from 0 to 0.75.
    float to;
};

class UiTweenCaseTest : public UiTweensTest, public ::testing::WithParamInterface<UiCase> {
  public:
    // The table's lambdas stand outside the fixture and cannot reach its protected members, so
    // these accessors do it for them. The downcast holds only because the tests that use the table
    // are UiTweenCaseTest objects.
    static Image* I(UiTweensTest& f) { return static_cast<UiTweenCaseTest&>(f).image; }
    static Text* T(UiTweensTest& f) { return static_cast<UiTweenCaseTest&>(f).text; }
    static GameObject* Panel(UiTweensTest& f) { return static_cast<UiTweenCaseTest&>(f).panel; }
    static GameObject* Label(UiTweensTest& f) { return static_cast<UiTweenCaseTest&>(f).label; }

    float Value() { return GetParam().get(*this); }
};

const UiCase Cases[] = {
    {"FadeImage",
     [](UiTweensTest& f, float to, float duration) {
         return UiTweens::Fade(UiTweenCaseTest::I(f), to, duration);
     },
     [](UiTweensTest& f) { return UiTweenCaseTest::I(f)->color.a; },
     [](UiTweensTest& f, float v) { UiTweenCaseTest::I(f)->color.a = v; }, UiTweenCaseTest::Panel,
     0.0f},
    {"FadeText",
     [](UiTweensTest& f, float to, float duration) {
         return UiTweens::Fade(UiTweenCaseTest::T(f), to, duration);
     },
     [](UiTweensTest& f) { return UiTweenCaseTest::T(f)->color.a; },
     [](UiTweensTest& f, float v) { UiTweenCaseTest::T(f)->color.a = v; }, UiTweenCaseTest::Label,
     0.25f},
    {"Fill",
     [](UiTweensTest& f, float to, float duration) {
         return UiTweens::Fill(UiTweenCaseTest::I(f), to, duration);
     },
     [](UiTweensTest& f) { return UiTweenCaseTest::I(f)->fillAmount; },
     [](UiTweensTest& f, float v) { UiTweenCaseTest::I(f)->fillAmount = v; },
     UiTweenCaseTest::Panel, 0.75f},
};

TEST_P(UiTweenCaseTest, IsHalfWayAtHalfTimeAndOnTargetAtItsEndFrame) {
    const UiCase& c = GetParam();
    // For FadeImage this is 1: after 15 frames 0.5 must be left, give or take 0.01, and after 29
    // about 1/30, which is above the limit of 1/60. Frame 30 must land exactly.
    const float initial = std::abs(Value() - c.to);
    const Tween tween = c.make(*this, c.to, 0.5f).Eased(Ease::Linear);
    Tick(15);
    EXPECT_NEAR(std::abs(Value() - c.to), initial / 2, initial * 0.01f);
    Tick(14);
    EXPECT_GT(std::abs(Value() - c.to), initial / 60) << "arrived a frame early";
    EXPECT_TRUE(tween.IsAlive());
    Tick();
    EXPECT_EQ(Value(), c.to);
    EXPECT_FALSE(tween.IsAlive());
}

// The interface's tweens go through the tween library as a float field does: the same values on
// the same frames, whatever the ease, delay and loops, and the callback on the same frame.
TEST_P(UiTweenCaseTest, MatchesAFieldTweenFrameByFrame) {
    const UiCase& c = GetParam();
    // A plain float given the same start and settings, as the yardstick. Its tween writes through
    // a pointer to this local, so it has to finish before the test returns.
    float reference = Value();
    long long done = -1;
    long long referenceDone = -1;
    c.make(*this, c.to, 0.4f)
        .Eased(Ease::OutBack)
        .Delayed(0.1f)
        .Looped(3, LoopMode::PingPong)
        .WhenDone([&] { done = Time::frameCount(); });
    Tweens::Field(nullptr, &reference, c.to, 0.4f)
        .Eased(Ease::OutBack)
        .Delayed(0.1f)
        .Looped(3, LoopMode::PingPong)
        .WhenDone([&] { referenceDone = Time::frameCount(); });
    // Half of the delay, which lasts 6 frames, so the values set next are in place before either
    // tween starts.
    Tick(3);
    // Both read their start when the delay ends, not when they were made.
    c.set(*this, 0.5f);
    reference = 0.5f;
    // Three loops of 24 frames fit even with the 6 frames of delay before each: 3 x 30 = 90.
    for (int frame = 4; frame <= 90; ++frame) {
        Tick();
        ASSERT_EQ(Value(), reference) << "frame " << frame;
    }
    // An odd number of ping-pong passes goes there, back and there again, so it ends on the
    // target.
    EXPECT_EQ(Value(), c.to);
    // Without this, two callbacks that never ran would both still be -1 and pass as equal.
    EXPECT_NE(done, -1);
    EXPECT_EQ(done, referenceDone);
}

TEST_P(UiTweenCaseTest, DiesWithItsGraphicWithoutCallingBack) {
    const UiCase& c = GetParam();
    int calls = 0;
    const Tween tween = c.make(*this, c.to, 0.5f).WhenDone([&] { ++calls; });
    Tick(10);
    // Taken while the graphic still exists, to compare with what late update sees in the frame
    // that destroys it.
    const float before = Value();
    // No case can produce this value, so a late update that never ran fails the comparison.
    float seen = -1;
    // The graphic lingers to the end of the frame that destroys it; its tween must not touch it.
    watcher->onUpdate = [&] { engine().Destroy(c.holder(*this)); };
    watcher->onLateUpdate = [&] { seen = Value(); };
    Tick();
    EXPECT_EQ(seen, before);
    EXPECT_FALSE(tween.IsAlive());
    Tick(30);
    EXPECT_EQ(calls, 0);
}

TEST_P(UiTweenCaseTest, StopAllOfTheGraphicLandsItAndLeavesTheObjectsOtherTweens) {
    const UiCase& c = GetParam();
    int calls = 0;
    // Belongs to the transform of the same object, so it must survive a stop aimed at the graphic.
    const Tween move = Tweens::LocalMove(c.holder(*this)->transform(), {9, 9, 9}, 0.5f);
    c.make(*this, c.to, 0.5f).WhenDone([&] { ++calls; });
    Tick(5);
    // Asking for the base class finds the Image or the Text, whichever the case uses.
    const Object* graphic = c.holder(*this)->GetComponent<Graphic>();
    // The flag makes the stopped tween jump to its target and call back. The count of 1 shows that
    // the move was not included.
    EXPECT_EQ(Tweens::StopAll(graphic, true), 1);
    EXPECT_EQ(Value(), c.to);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(move.IsAlive());
    // Runs past the frame where the fade would have ended, to catch a second callback.
    Tick(30);
    EXPECT_EQ(calls, 1);
}

INSTANTIATE_TEST_SUITE_P(Tweens, UiTweenCaseTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<UiCase>& info) {
                             // Becomes the end of each test's name, so names in the table must be
                             // unique and made of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

TEST_F(UiTweensTest, FadeLeavesTheOtherChannelsToWhateverElseSetsThem) {
    UiTweens::Fade(image, 0, 0.5f);
    for (int frame = 1; frame <= 30; ++frame) {
        // Red reaches 30/100 = 0.3 on the last frame. A fade that wrote back the whole colour it
        // started with would return it to 0.2.
        watcher->onUpdate = [this, frame] { image->color.r = float(frame) / 100; };
        Tick();
    }
    EXPECT_EQ(image->color, (Color{0.3f, 0.4f, 0.6f, 0.0f}));
}

TEST_F(UiTweensTest, FadeAndFillPlayAsStepsOfASequence) {
    // Each step takes 15 frames, so one pass takes 30 and both take 60. The second pass runs
    // backwards, undoing the fill first and the fade after it.
    const TweenSequence sequence = Tweens::Sequence()
                                       .Then(UiTweens::Fade(image, 0, 0.25f).Eased(Ease::Linear))
                                       .Then(UiTweens::Fill(image, 1, 0.25f).Eased(Ease::Linear))
                                       .Looped(2, LoopMode::PingPong);
    Tick(15);
    EXPECT_EQ(image->color.a, 0.0f);
    // The fill has just begun: the frame's rounding puts it a hair past its start.
    EXPECT_NEAR(image->fillAmount, 0.0f, 1e-5f);
    Tick(15);
    EXPECT_EQ(image->fillAmount, 1.0f);
    Tick(15);
    EXPECT_EQ(image->fillAmount, 0.0f);
    // The way back has only undone the fill so far, so the image must still be fully faded.
    EXPECT_EQ(image->color.a, 0.0f);
    Tick(8);
    // Back through the fade, 8 of its 15 frames.
    EXPECT_NEAR(image->color.a, 8 / 15.0f, 1e-5f);
    Tick(7);
    EXPECT_EQ(image->color.a, 1.0f);
    // 15 + 15 + 15 + 8 + 7 = 60 frames, the whole length of both passes.
    EXPECT_FALSE(sequence.IsAlive());
}

}  // namespace
}  // namespace engine
