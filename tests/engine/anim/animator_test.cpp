/*
 * Runs the Animator and Animation components through engine frames and compares the pose and
 * playback state they leave with values worked out by hand. The fixture writes its clips first; a
 * test then builds a player in code or from a template, starts it or lets it start itself, and
 * advances time with Tick. Behaviour common to both kinds goes through one wrapper and a
 * parameterised suite, while states, layers, automatic play and stopping are tested on the
 * component that has them. Refused plays and bad content are checked by the text they report and
 * by what they leave untouched.
 */
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/result_helpers.h"

#include "anim_test_support.h"
#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/reflect/component_registry.h"

namespace engine::anim_test {
namespace {

// A frame time that binary floats hold exactly, so that clip times land on keys and lengths
// exactly and a test can tell "at the end" from "just short of it".
constexpr float Step = 1.0f / 64.0f;

// Both clips move x from 0 to 4 over one second: x is four times the clip time.
const char* const SlideClip = R"({"length": 1, "loop": true, "curves": [
    {"property": "localPosition", "keys": [[0, [0, 0, 0]], [1, [4, 0, 0]]]}]})";
// Same keys as SlideClip but without "loop", which tells the two apart at time 1: this one holds x
// = 4 where the looping one is back at 0.
const char* const MoveClip = R"({"length": 1, "curves": [
    {"property": "localPosition", "keys": [[0, [0, 0, 0]], [1, [4, 0, 0]]]}]})";
// The cake's pulse: a squash that eases in and out of each key.
const char* const PulseClip = R"({"length": 0.25, "curves": [
    {"property": "localScale", "interpolation": "smooth",
     "keys": [[0, [1, 1, 1]], [0.12, [0.8, 1.15, 0.8]], [0.25, [1, 1, 1]]]}]})";
// Well-formed JSON whose property name is not accepted, so the fault is found by the clip's own
// checks and the message can name the key.
const char* const BrokenClip = R"({"length": 1, "curves": [
    {"property": "localRotation", "keys": [[0, [0, 0, 0]]]}]})";

class AnimatorTest : public AnimTest {
  protected:
    // All clips are on disk before a test can play or load one. A clip written after its first
    // read would not be noticed.
    void SetUp() override {
        AnimTest::SetUp();
        WriteClip("Slide", SlideClip);
        WriteClip("Move", MoveClip);
        WriteClip("Pulse", PulseClip);
        WriteClip("Broken", BrokenClip);
    }

    // No default state is set, so the animator stays idle until a test calls Play. The expected
    // log lines quote the object's name, "Cake".
    Animator* MakeAnimator(std::vector<AnimatorState> states) {
        Animator* animator = engine().CreateGameObject("Cake")->AddComponent<Animator>();
        animator->states = std::move(states);
        return animator;
    }
    // The path is filled in after the component was added, so tests start it with Play. The
    // expected log lines quote the name "Hammer".
    Animation* MakeAnimation(const std::string& clip) {
        Animation* animation = engine().CreateGameObject("Hammer")->AddComponent<Animation>();
        animation->clip.path = clip;
        return animation;
    }
    // Each template needs a name of its own: the content keeps the files it has read.
    GameObject* Build(const std::string& name, const std::string& components) {
        // The object is placed at x = 5, a value the slide clip never produces, since it runs from
        // 0 to 4. Reading 5 later proves that no player has written the position.
        content_.Write("Props/" + name + ".json",
                       R"({"object": {"name": ")" + name +
                           R"(", "position": [5, 0, 0], "components": )" + components + "}}");
        std::string error;
        GameObject* root =
            testing_support::ValueOr(database().BuildTemplate(engine(), "Props/" + name), error);
        EXPECT_NE(root, nullptr) << error;
        if (root != nullptr) {
            // Hands the finished object to the engine. Tests rely on a default state or an
            // automatic animation already playing when Build returns, with no frame in between. A
            // failed build is recorded and gives null.
            engine().Adopt(root);
        }
        return root;
    }
};

enum class Kind { Animator, Animation };

void PrintTo(Kind kind, std::ostream* os) {
    *os << (kind == Kind::Animator ? "Animator" : "Animation");
}

// One player of either kind, playing one clip, so that what both promise is tested on both.
struct Player {
    // Make sets exactly one of these pointers, and each method chooses by whether `animator` is
    // null. With neither set, the calls would go through a null `animation`.
    Animator* animator = nullptr;
    Animation* animation = nullptr;

    void Play() {
        if (animator != nullptr) {
            // Layer 0 and time 0 ask for a start from the beginning, which is what Animation's
            // Play does without arguments.
            animator->Play("Clip", 0, 0.0f);
        } else {
            animation->Play();
        }
    }
    bool IsPlaying() const {
        return animator != nullptr ? animator->IsPlaying() : animation->isPlaying();
    }
    float NormalizedTime() const {
        return animator != nullptr ? animator->normalizedTime() : animation->normalizedTime();
    }
    Transform& transform() const {
        return animator != nullptr ? *animator->transform() : *animation->transform();
    }
    // Reads the object's position rather than anything the player reports, so the tests see what
    // was really written.
    float X() const { return transform().localPosition().x; }
};

class PlayerTest : public AnimatorTest, public testing::WithParamInterface<Kind> {
  protected:
    // The state has to be called "Clip", because that is the name Player::Play asks for. Its speed
    // of 1 keeps the animator in step with a plain Animation.
    Player Make(const std::string& clip) {
        Player player;
        if (GetParam() == Kind::Animator) {
            player.animator = MakeAnimator({{"Clip", {clip}, 1.0f}});
        } else {
            player.animation = MakeAnimation(clip);
        }
        return player;
    }
};

// 24 frames of 1/64 second are 0.375 seconds, so x = 4 * 0.375 = 1.5 before the restart. The
// checks after the second Play come before any Tick, so Play itself has to write the start pose.
TEST_P(PlayerTest, PlayRestartsFromTheStartEvenWhilePlaying) {
    Player player = Make("Animations/Move");
    player.Play();
    Tick(24, Step);
    ASSERT_FLOAT_EQ(player.X(), 1.5f);

    player.Play();
    EXPECT_EQ(player.X(), 0.0f) << "the start pose shows at once";
    EXPECT_EQ(player.NormalizedTime(), 0.0f);
    EXPECT_TRUE(player.IsPlaying());
    Tick(1, Step);
    EXPECT_FLOAT_EQ(player.X(), 4.0f * Step);
}

TEST_P(PlayerTest, NonLoopingClipHoldsItsLastKeyThenStops) {
    Player player = Make("Animations/Move");
    player.Play();
    // 63 frames reach 63/64 of the clip, one short of the end. The next one lands on 1 exactly,
    // which is why the comparisons after it need no tolerance.
    Tick(63, Step);
    EXPECT_TRUE(player.IsPlaying());
    Tick(1, Step);
    EXPECT_EQ(player.X(), 4.0f);
    EXPECT_FALSE(player.IsPlaying()) << "it ends on the frame that reaches the length";
    EXPECT_EQ(player.NormalizedTime(), 1.0f);

    // The last pose stays through further frames although nothing writes it any more. Moving the
    // object to 9 then shows the difference: a player that still held the pose would pull it back
    // to 4.
    Tick(30, Step);
    EXPECT_EQ(player.X(), 4.0f);
    // Stopped means no longer written: game code may move the object on.
    player.transform().SetLocalPosition({9, 0, 0});
    Tick(1, Step);
    EXPECT_EQ(player.X(), 9.0f);
}

TEST_P(PlayerTest, LoopingClipWrapsExactlyAndKeepsPlaying) {
    Player player = Make("Animations/Slide");
    player.Play();
    // 64 frames are exactly one loop, where a clip that does not loop would show 4.
    Tick(64, Step);
    EXPECT_EQ(player.X(), 0.0f) << "a whole loop lands on the first key, not the last";
    Tick(16, Step);
    EXPECT_EQ(player.X(), 1.0f);
    // Normalized time counts whole loops as well: 80 frames of 1/64 second are 1.25 lengths,
    // although the pose is that of 0.25.
    EXPECT_FLOAT_EQ(player.NormalizedTime(), 1.25f);
    EXPECT_TRUE(player.IsPlaying());

    // Many loops later the phase has not drifted.
    Tick(64 * 100, Step);
    // Another 6400 frames are a hundred whole loops, so the clip is again a quarter through and x
    // is exactly 1. Any rounding carried from loop to loop would break the equality.
    EXPECT_EQ(player.X(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(BothKinds, PlayerTest, testing::Values(Kind::Animator, Kind::Animation),
                         [](const testing::TestParamInfo<Kind>& info) {
                             return info.param == Kind::Animator ? "Animator" : "Animation";
                         });

// `stateSpeed` is read only for an Animator, as an Animation has no states; its rows leave it at
// 1.
struct SpeedCase {
    std::string name;
    Kind kind;
    float componentSpeed;
    float stateSpeed;
    // After a quarter of a second of frames.
    float expectedX;
};

void PrintTo(const SpeedCase& c, std::ostream* os) {
    *os << c.name;
}

class PlaybackSpeed : public AnimatorTest, public testing::WithParamInterface<SpeedCase> {};

TEST_P(PlaybackSpeed, ScalesClipTime) {
    const SpeedCase& c = GetParam();
    Transform* transform = nullptr;
    // The component's speed is set once playing, as game code sets it; the state's is content.
    if (c.kind == Kind::Animator) {
        Animator* animator = MakeAnimator({{"Slide", {"Animations/Slide"}, c.stateSpeed}});
        animator->Play("Slide");
        animator->speed = c.componentSpeed;
        transform = animator->transform();
    } else {
        Animation* animation = MakeAnimation("Animations/Slide");
        animation->Play();
        animation->speed = c.componentSpeed;
        transform = animation->transform();
    }
    // 16 frames are a quarter of a second, and x is four times the clip time, so x equals the
    // product of the two speeds as long as the clip does not wrap.
    Tick(16, Step);
    EXPECT_FLOAT_EQ(transform->localPosition().x, c.expectedX);
}

// The doubled animator with a state speed of 1.5 gets 0.25 * 3 = 0.75 seconds into the clip, so x
// = 3. The backwards case reaches the same x another way: -0.25 wraps to 0.75 of the one-second
// loop.
INSTANTIATE_TEST_SUITE_P(
    Speeds, PlaybackSpeed,
    testing::Values(SpeedCase{"AnimatorAtOne", Kind::Animator, 1.0f, 1.0f, 1.0f},
                    SpeedCase{"AnimatorSpeedDoubles", Kind::Animator, 2.0f, 1.0f, 2.0f},
                    SpeedCase{"StateSpeedHalves", Kind::Animator, 1.0f, 0.5f, 0.5f},
                    SpeedCase{"AnimatorAndStateSpeedsMultiply", Kind::Animator, 2.0f, 1.5f, 3.0f},
                    SpeedCase{"AnimatorSpeedZeroHolds", Kind::Animator, 0.0f, 1.0f, 0.0f},
                    SpeedCase{"NegativeSpeedLoopsBackwards", Kind::Animator, -1.0f, 1.0f, 3.0f},
                    SpeedCase{"AnimationAtOne", Kind::Animation, 1.0f, 1.0f, 1.0f},
                    SpeedCase{"AnimationSpeedDoubles", Kind::Animation, 2.0f, 1.0f, 2.0f},
                    SpeedCase{"AnimationSpeedSlows", Kind::Animation, 0.8f, 1.0f, 0.8f}),
    [](const testing::TestParamInfo<SpeedCase>& info) { return info.param.name; });

TEST_F(AnimatorTest, PlayAtANormalizedTimeStartsPartWayAndClampsAClipThatEnds) {
    Animator* animator = MakeAnimator({{"Move", {"Animations/Move"}, 1.0f}});
    // The time is a fraction of the length, here 0.5 of one second, so x = 2. Layer -1 is accepted
    // just as layer 0 is.
    animator->Play("Move", -1, 0.5f);
    EXPECT_EQ(animator->transform()->localPosition().x, 2.0f);
    EXPECT_EQ(animator->normalizedTime(), 0.5f);
    Tick(16, Step);
    EXPECT_EQ(animator->transform()->localPosition().x, 3.0f);

    // Three lengths into a clip that does not loop is clamped to its end: x = 4 and normalized
    // time 1, both at once. The test asks whether it has stopped only after one more frame.
    animator->Play("Move", 0, 3.0f);
    EXPECT_EQ(animator->transform()->localPosition().x, 4.0f);
    EXPECT_EQ(animator->normalizedTime(), 1.0f);
    Tick(1, Step);
    EXPECT_FALSE(animator->IsPlaying());
}

// The smooth curve written out by hand: 3u² - 2u³ of the fraction through each segment.
Vector3 ExpectedPulse(float t) {
    // Worked out apart from the engine's curve code, so that a mistake there is not repeated here.
    // Halfway down, at 0.06, ease(0.5) = 0.5, which gives x = 1 - 0.2 * 0.5 = 0.9 and y = 1 + 0.15
    // * 0.5 = 1.075.
    const Vector3 one(1.0f);
    const Vector3 squash(0.8f, 1.15f, 0.8f);
    const auto ease = [](float u) { return u * u * (3.0f - 2.0f * u); };
    if (t <= 0.12f) {
        return one + (squash - one) * ease(t / 0.12f);
    }
    if (t < 0.25f) {
        // The way back is a little longer than the way down, 0.13 seconds against 0.12, so each
        // segment divides by its own duration.
        return squash + (one - squash) * ease((t - 0.12f) / 0.13f);
    }
    return one;
}

TEST_F(AnimatorTest, PulseFrameByFrameAtSixtyFramesASecond) {
    Animator* animator = MakeAnimator({{"ScaleShrink", {"Animations/Pulse"}, 1.0f}});
    animator->Play("ScaleShrink", 0, 0.0f);
    // Frame 0 is checked before any Tick, so it covers the pose that Play writes. Frames 16 to 20
    // check that the pose holds after the end.
    for (int frame = 0; frame <= 20; ++frame) {
        if (frame > 0) {
            Tick();
        }
        const float t = std::fmin(static_cast<float>(frame) / 60.0f, 0.25f);
        SCOPED_TRACE("frame " + std::to_string(frame));
        ExpectNear(animator->transform()->localScale(), ExpectedPulse(t), 1e-4f);
        // 15 frames make the length, give or take the rounding of 1/60.
        if (frame < 15) {
            EXPECT_TRUE(animator->IsPlaying());
        } else if (frame > 15) {
            EXPECT_FALSE(animator->IsPlaying());
        }
    }
    // Exact on purpose: the clip has to finish on its last key, not merely near it, or the cake
    // would stay slightly out of shape. The state's name remains after playback has ended.
    EXPECT_EQ(animator->transform()->localScale(), Vector3(1.0f));
    EXPECT_EQ(animator->currentStateName(), "ScaleShrink");
}

// Game code that asks for the state from its own update, before or after the animator's.
class PlayAsker : public Component {
  public:
    Animator* animator = nullptr;
    bool armed = false;
    // Clears the flag before playing, so each arming gives a single Play. Otherwise the clip would
    // restart every frame and never move.
    void Update() override {
        if (armed) {
            armed = false;
            animator->Play("Move", 0, 0.0f);
        }
    }
};

class PlayFromGameCode : public AnimatorTest, public testing::WithParamInterface<int> {};

TEST_P(PlayFromGameCode, ShowsTheStartPoseThatFrameWhicheverUpdatesFirst) {
    // The parameter is this component's place in the update order: -10 puts it before the animator
    // and 10 after it.
    ComponentRegistry::Register<PlayAsker>("PlayAsker").Order(GetParam());
    Animator* animator = MakeAnimator({{"Move", {"Animations/Move"}, 1.0f}});
    PlayAsker* asker = animator->gameObject()->AddComponent<PlayAsker>();
    asker->animator = animator;
    animator->Play("Move");
    Tick(10, Step);
    // Ten frames move x by 4/64 each, to 0.625, so the return to 0 below is a real change.
    ASSERT_FLOAT_EQ(animator->transform()->localPosition().x, 40.0f * Step);

    asker->armed = true;
    Tick(1, Step);
    // The frame that asks must not advance the clip as well. If it did when the asker runs first,
    // x would already be 0.0625 here and the result would depend on the update order.
    EXPECT_EQ(animator->transform()->localPosition().x, 0.0f);
    Tick(1, Step);
    EXPECT_FLOAT_EQ(animator->transform()->localPosition().x, 4.0f * Step);
}

INSTANTIATE_TEST_SUITE_P(Orders, PlayFromGameCode, testing::Values(-10, 10),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param < 0 ? "Before" : "After";
                         });

struct RefusedPlay {
    std::string name;
    std::string state;
    int layer;
    std::string logged;
};

void PrintTo(const RefusedPlay& c, std::ostream* os) {
    *os << c.name;
}

class RefusedPlayTest : public AnimatorTest, public testing::WithParamInterface<RefusedPlay> {};

// After 8 frames the clip is at 0.125 and x at 0.5. Capturing starts only then, so the single line
// has to come from the refused call.
TEST_P(RefusedPlayTest, WarnsOnceAndChangesNothing) {
    const RefusedPlay& c = GetParam();
    Animator* animator = MakeAnimator({{"Move", {"Animations/Move"}, 1.0f}});
    animator->Play("Move");
    Tick(8, Step);

    testing_support::LogCapture log;
    animator->Play(c.state, c.layer, 0.0f);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], c.logged);
    EXPECT_EQ(animator->currentStateName(), "Move");
    EXPECT_EQ(animator->normalizedTime(), 0.125f);
    EXPECT_EQ(animator->transform()->localPosition().x, 0.5f);
    // Playback goes on from where it was, one frame further, so the refusal neither stopped nor
    // restarted the clip.
    Tick(1, Step);
    EXPECT_FLOAT_EQ(animator->transform()->localPosition().x, 0.5f + 4.0f * Step);
}

// Each row has one thing wrong: a misspelt state on the valid layer, or an existing state on a
// layer that is not there.
INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusedPlayTest,
    testing::Values(
        RefusedPlay{"UnknownState", "ScaleShrnk", 0,
                    R"(Animator on "Cake": no state "ScaleShrnk" to play (its states: Move))"},
        RefusedPlay{"OtherLayer", "Move", 1,
                    R"(Animator on "Cake": cannot play "Move" on layer 1: there is only layer 0)"}),
    [](const testing::TestParamInfo<RefusedPlay>& info) { return info.param.name; });

TEST_F(AnimatorTest, BrokenClipLogsOneErrorNamingFileAndKeyAndPlaysNothing) {
    Animator* animator = MakeAnimator({{"Spin", {"Animations/Broken"}, 1.0f}});
    Animation* animation = MakeAnimation("Animations/Broken");
    // Moves the object off the origin, so that a start pose written in spite of the error could be
    // noticed.
    animator->transform()->SetLocalPosition({2, 0, 0});
    testing_support::LogCapture log;
    // Three attempts by two players must give two lines in total: each player reports its clip
    // once and stays quiet when asked again.
    for (int i = 0; i < 3; ++i) {
        animator->Play("Spin");
        animation->Play();
        Tick(1, Step);
    }
    const std::string why = content_.File("Animations/Broken") +
                            R"(: curves[0].property: expected one of localPosition, localScale, )"
                            R"(localEulerAngles, got "localRotation")";
    ASSERT_EQ(log.Lines().size(), 2u);
    // The animator is asked first in each round, which fixes the order of the lines. Both end with
    // the same text from the clip, after a beginning that names the component and its object.
    EXPECT_EQ(log.Lines()[0], R"(Animator on "Cake": cannot play "Spin": )" + why);
    EXPECT_EQ(log.Lines()[1], R"(Animation on "Hammer": cannot play: )" + why);
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_EQ(animator->currentStateName(), "");
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_EQ(animator->transform()->localPosition(), Vector3(2, 0, 0));
}

TEST_F(AnimatorTest, DefaultStatePlaysWheneverEnabledAndNoneMeansIdle) {
    GameObject* saw =
        Build("Saw", R"({"Animator": {"states": [{"name": "Spin", "clip": "Animations/Slide"}],
                                             "defaultState": "Spin", "speed": 2}})");
    ASSERT_NE(saw, nullptr);
    Animator* animator = saw->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->currentStateName(), "Spin");
    EXPECT_TRUE(animator->IsPlaying());
    // Already 0 instead of the template's 5 before any frame has run: starting the default state
    // writes the first pose.
    EXPECT_EQ(saw->transform()->localPosition().x, 0.0f);
    Tick(8, Step);
    // 8 frames are 0.125 seconds, doubled to 0.25 of the clip, so x = 1. Without the content's
    // speed it would be 0.5.
    EXPECT_EQ(saw->transform()->localPosition().x, 1.0f) << "content's speed 2 applies";

    // Switching the object off and on starts the default state again from the beginning, and x
    // drops from 1 to 0 without a frame.
    saw->SetActive(false);
    saw->SetActive(true);
    EXPECT_EQ(saw->transform()->localPosition().x, 0.0f);

    // Has a state but names no default, so nothing is chosen for it, even though there is only one
    // state to choose from.
    GameObject* idle = Build(
        "Idle", R"({"Animator": {"states": [{"name": "Spin", "clip": "Animations/Slide"}]}})");
    ASSERT_NE(idle, nullptr);
    Tick(8, Step);
    EXPECT_FALSE(idle->GetComponent<Animator>()->IsPlaying());
    EXPECT_EQ(idle->GetComponent<Animator>()->currentStateName(), "");
    EXPECT_EQ(idle->transform()->localPosition().x, 5.0f) << "an idle animator writes nothing";
}

TEST_F(AnimatorTest, AnimationPlaysAutomaticallyUnlessToldNotAndStopLeavesThePose) {
    GameObject* hammer =
        Build("Hammer", R"({"Animation": {"clip": "Animations/Slide", "speed": 0.5}})");
    ASSERT_NE(hammer, nullptr);
    Animation* animation = hammer->GetComponent<Animation>();
    EXPECT_TRUE(animation->isPlaying());
    // 32 frames at half speed are a quarter of the clip, so x = 1. The content does not mention
    // playAutomatically, so this also shows that playing is the default.
    Tick(32, Step);
    EXPECT_EQ(hammer->transform()->localPosition().x, 1.0f);

    // Stop leaves x at 1: the object neither goes back to its start pose nor moves on in the
    // frames that follow.
    animation->Stop();
    EXPECT_FALSE(animation->isPlaying());
    Tick(8, Step);
    EXPECT_EQ(hammer->transform()->localPosition().x, 1.0f);

    GameObject* still = Build(
        "Still", R"({"Animation": {"clip": "Animations/Slide", "playAutomatically": false}})");
    ASSERT_NE(still, nullptr);
    Tick(8, Step);
    EXPECT_FALSE(still->GetComponent<Animation>()->isPlaying());
    // Still where the template put it, so not even the first pose was written.
    EXPECT_EQ(still->transform()->localPosition().x, 5.0f);
}

struct BadField {
    std::string name;
    std::string components;
    // "{root}" stands for the content folder.
    std::string expected;
};

void PrintTo(const BadField& c, std::ostream* os) {
    *os << c.name;
}

class BadClipField : public AnimatorTest, public testing::WithParamInterface<BadField> {};

TEST_P(BadClipField, StopsTheContentLoadWithOneMessage) {
    const BadField& c = GetParam();
    // Writes the template itself because Build counts a failed load as a test failure, while here
    // the failure is what is wanted.
    content_.Write("Props/Prop.json",
                   R"({"object": {"name": "Prop", "components": )" + c.components + "}}");
    std::string error;
    EXPECT_EQ(testing_support::ValueOr(database().BuildTemplate(engine(), "Props/Prop"), error),
              nullptr);
    std::string expected = c.expected;
    // Replaces every occurrence, since a message can name both the template and the clip inside
    // the same folder. The 6 is the length of "{root}".
    for (std::size_t at = expected.find("{root}"); at != std::string::npos;
         at = expected.find("{root}")) {
        expected.replace(at, 6, content_.Root());
    }
    // Only the beginning is compared, as several rows stop at "got " and leave out the value that
    // is printed after it.
    EXPECT_TRUE(error.starts_with(expected)) << error;
    // A refused template must leave no half-built object behind in the engine.
    EXPECT_TRUE(engine().RootObjects().empty());
}

// The clip's own message is repeated in brackets inside the field's message, so the reader learns
// both which field is wrong and why its file did not load. The row with "sped" uses a clip that
// loads, so the unknown key is its only fault.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadClipField,
    testing::Values(
        BadField{
            "MisspeltStateClip",
            R"({"Animator": {"states": [{"name": "ScaleShrink", "clip": "Animations/Pulze"}]}})",
            R"({root}/Props/Prop.json: object "Prop": Animator.states: expected a list in )"
            R"(which item 0 is a state "ScaleShrink" whose clip is a clip that loads )"
            R"(({root}/Animations/Pulze.json: there is no such file), got )"},
        BadField{"BrokenStateClip",
                 R"({"Animator": {"states": [{"name": "Spin", "clip": "Animations/Broken"}]}})",
                 R"({root}/Props/Prop.json: object "Prop": Animator.states: expected a list in )"
                 R"(which item 0 is a state "Spin" whose clip is a clip that loads )"
                 R"(({root}/Animations/Broken.json: curves[0].property: expected one of )"},
        BadField{"StateWithoutClip", R"({"Animator": {"states": [{"name": "Spin"}]}})",
                 R"({root}/Props/Prop.json: object "Prop": Animator.states: expected a list in )"
                 R"(which item 0 is a state {"name": text, "clip": path, "speed": number )"
                 R"((optional)} with a clip, got )"},
        BadField{"StateWithUnknownKey",
                 R"({"Animator": {"states": [)"
                 R"({"name": "Spin", "clip": "Animations/Slide", "sped": 2}]}})",
                 R"({root}/Props/Prop.json: object "Prop": Animator.states: expected a list in )"
                 R"(which item 0 is a state {"name": text, "clip": path, "speed": number )"
                 R"((optional)} without the unknown key "sped", got )"},
        BadField{"MisspeltAnimationClip", R"({"Animation": {"clip": "Animations/Slyde"}})",
                 R"({root}/Props/Prop.json: object "Prop": Animation.clip: expected a clip that )"
                 R"(loads ({root}/Animations/Slyde.json: there is no such file), )"
                 R"(got "Animations/Slyde")"},
        BadField{
            "AnimationClipNotAPath", R"({"Animation": {"clip": 3}})",
            R"({root}/Props/Prop.json: object "Prop": Animation.clip: expected the path of an )"
            R"(animation clip such as "Animations/ScaleShrink", got 3)"}),
    [](const testing::TestParamInfo<BadField>& info) { return info.param.name; });

}  // namespace
}  // namespace engine::anim_test
