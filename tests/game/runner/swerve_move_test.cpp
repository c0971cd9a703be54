/*
 * Checks the sideways movement of the hand: while steering is on, a drag or a held key shifts its
 * x within a range on both sides of 0, and with steering off it glides to the middle. MakeHand has
 * to run first, since it creates the level, the hand and the component that the tests go on to
 * use; they then set speed, range or flags, feed input and tick. Several expected values are built
 * in the same float steps as the game's, which is what allows exact comparison.
 */
#include "game/runner/swerve_move.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "game/runner/swerve_input.h"
#include "support/game_fixture.h"

namespace {

using game::SwerveInput;
using game::SwerveMove;
using testing_support::GameTest;
using testing_support::TestLevel;

class SwerveMoveTest : public GameTest {
  protected:
    // On the 1080-wide design screen, where a screen pixel is a reference pixel.
    void MakeHand(float x, engine::Transform* parent = nullptr, int screenWidth = 1080) {
        engine().SetScreenSize(screenWidth, screenWidth * 16 / 9);
        level_ = MakeLevel();
        hand_ = MakeObject("Hand");
        if (parent != nullptr) {
            hand_->transform()->SetParent(parent, false);
        }
        // Set after parenting and in world space, so x means the same with or without a parent.
        hand_->transform()->SetPosition({x, 1.5f, 40.0f});
        hand_->AddComponent<SwerveInput>();
        move_ = hand_->AddComponent<SwerveMove>();
    }

    // A press, a drag of `pixels` in one frame and a frame held still: whichever of input and
    // move updates first in a frame, the drag is applied in exactly one of these frames.
    void Drag(float pixels, float dt = Dt) {
        Press(500.0f);
        Tick(1, dt);
        MoveTo(500.0f + pixels);
        Tick(1, dt);
        Tick(1, dt);
    }

    float X() { return hand_->transform()->position().x; }

    TestLevel level_;
    engine::Ref<engine::GameObject> hand_;
    engine::Ref<SwerveMove> move_;
};

struct SteerCase {
    const char* name;
    float startX;
    float pixels;
    float dt;
    float swerveSpeed;
    // The limit on both sides of 0: 7 allows x from -7 to 7.
    float maxRage;
    float endX;  // for reading only: the test computes the exact value as the game does
};

void PrintTo(const SteerCase& c, std::ostream* os) {
    *os << c.name;
}

class SwerveMoveSteerTest : public SwerveMoveTest,
                            public ::testing::WithParamInterface<SteerCase> {};

TEST_P(SwerveMoveSteerTest, SlidesByTheDragWithinTheRange) {
    const SteerCase c = GetParam();
    MakeHand(c.startX);
    move_->swerveSpeed = c.swerveSpeed;
    move_->maxRage = c.maxRage;
    level_.manager->startGame = true;
    Drag(c.pixels, c.dt);
    // The drag is a distance, whatever the frame's length: it counts as one frame of 1/60 s.
    const float step = c.pixels * c.swerveSpeed * (1.0f / 60);
    EXPECT_EQ(X(), std::clamp(c.startX + step, -c.maxRage, c.maxRage));
    EXPECT_NEAR(X(), c.endX, 1e-4f);
    const engine::Vector3 p = hand_->transform()->position();
    EXPECT_EQ(p.y, 1.5f);
    EXPECT_EQ(p.z, 40.0f);
}

// The last row starts at 9 with no drag and still ends at 7: the clamp acts on the position, not
// on the step. DesignedSpeedAndRange would move 10 units and stops at 4.
INSTANTIATE_TEST_SUITE_P(
    Drags, SwerveMoveSteerTest,
    ::testing::Values(SteerCase{"ThirtyPixelsAtSixtyHertz", 0, 30, 1.0f / 60, 10, 7, 5},
                      SteerCase{"StopsAtTheRightEdge", 6, 30, 1.0f / 60, 10, 7, 7},
                      SteerCase{"StaysAtTheRightEdge", 7, 30, 1.0f / 60, 10, 7, 7},
                      SteerCase{"StopsAtTheLeftEdge", -6, -30, 1.0f / 60, 10, 7, -7},
                      SteerCase{"LeftAtThirtyHertz", 2, -12, 1.0f / 30, 10, 7, 0},
                      SteerCase{"LeftAtOneHundredTwentyHertz", 2, -12, 1.0f / 120, 10, 7, 0},
                      SteerCase{"NoDragKeepsX", 3, 0, 1.0f / 60, 10, 7, 3},
                      SteerCase{"DesignedSpeedAndRange", 0, 30, 1.0f / 60, 20, 4, 4},
                      SteerCase{"FromOutsideTheRange", 9, 0, 1.0f / 60, 10, 7, 7}),
    [](const ::testing::TestParamInfo<SteerCase>& info) { return std::string(info.param.name); });

struct ScreenCase {
    int framesPerSecond;
    int width;
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.framesPerSecond << " Hz, " << c.width << " wide";
}

class SwerveMoveScreenTest : public SwerveMoveTest,
                             public ::testing::WithParamInterface<ScreenCase> {
  protected:
    void SetUp() override {
        SwerveMoveTest::SetUp();
        MakeHand(-6.0f, nullptr, GetParam().width);
        move_->swerveSpeed = 1.5f;  // the level scenes' value
        level_.manager->startGame = true;
    }
    // Hides the Dt constant that the other tests use, so each Tick in this suite is given Dt()
    // explicitly; leaving it out would run a frame of the default length.
    float Dt() const { return 1.0f / static_cast<float>(GetParam().framesPerSecond); }
    // Frames in `seconds` at this case's rate.
    int Frames(float seconds) const {
        // Rounded, not truncated: a product that falls just short of a whole number would
        // otherwise lose a frame. 0.2 s makes 6, 12 or 24 frames.
        return static_cast<int>(
            std::lround(seconds * static_cast<float>(GetParam().framesPerSecond)));
    }
};

// A finger crossing a ninth of the screen in a fifth of a second, in even steps: 120 reference
// pixels, 3 units at 1.5 units per 60 reference pixels.
TEST_P(SwerveMoveScreenTest, TheSameShareOfTheScreenDraggedInTheSameTimeSteersTheSame) {
    const float start = 100.0f;
    const float across = static_cast<float>(GetParam().width) / 9.0f;
    const int frames = Frames(0.2f);
    Press(start);
    Tick(1, Dt());
    // What the hand moved by before this fix: screen pixels × speed × the frame's time.
    float before = -6.0f;
    for (int i = 1; i <= frames; ++i) {
        const float previous =
            start + across * static_cast<float>(i - 1) / static_cast<float>(frames);
        const float now = start + across * static_cast<float>(i) / static_cast<float>(frames);
        MoveTo(now);
        Tick(1, Dt());
        before += (now - previous) * 1.5f * Dt();
    }
    Tick(1, Dt());
    EXPECT_NEAR(X(), -3.0f, 1e-4f);
    // At 1080 wide and 60 Hz the raw sum has the same factors as the hand's own steps: 12 frames
    // of 10 pixels, 0.25 units each. At 30 Hz it would come to 6 units instead of 3, so the two
    // are compared in this one case.
    if (GetParam().framesPerSecond == 60 && GetParam().width == 1080) {
        EXPECT_EQ(X(), before) << "on the design screen at 60 Hz, exactly as it steered before";
    }
}

// Holding a steering key for half a second drags 400 reference pixels on any screen at any rate:
// 10 units at 1.5 units per 60 reference pixels, from -6 to the edge at 4.
TEST_P(SwerveMoveScreenTest, AHeldKeySteersTheSame) {
    move_->maxRage = 20.0f;
    engine().input.Queue(engine::KeyEvent{engine::KeyCode::RightArrow, true});
    Tick(Frames(0.5f), Dt());
    engine().input.Queue(engine::KeyEvent{engine::KeyCode::RightArrow, false});
    // If the move updates before the input, the first of these frames still applies the drag of
    // the last held one; the second shows that nothing follows the release.
    Tick(2, Dt());
    EXPECT_NEAR(X(), 4.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(FrameRatesAndWidths, SwerveMoveScreenTest,
                         ::testing::Values(ScreenCase{30, 540}, ScreenCase{30, 1080},
                                           ScreenCase{30, 1440}, ScreenCase{60, 540},
                                           ScreenCase{60, 1080}, ScreenCase{60, 1440},
                                           ScreenCase{120, 540}, ScreenCase{120, 1080},
                                           ScreenCase{120, 1440}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                             return "Hz" + std::to_string(info.param.framesPerSecond) + "Wide" +
                                    std::to_string(info.param.width);
                         });

TEST_F(SwerveMoveTest, TheRangeIsInWorldSpace) {
    const auto container = MakeObject("MainContainer", {2.0f, 0.0f, 0.0f});
    MakeHand(6.0f, container->transform());
    level_.manager->startGame = true;
    Drag(30);
    // The hand starts at world 6, local 4, and the drag asks for 5 more. A limit on local x would
    // let it reach world 9; the limit on world x holds it at 7, which is local 5.
    EXPECT_FLOAT_EQ(X(), 7.0f);
    EXPECT_FLOAT_EQ(hand_->transform()->localPosition().x, 5.0f);
}

TEST_F(SwerveMoveTest, HeldDragMovesEveryFrame) {
    MakeHand(-6.0f);
    level_.manager->startGame = true;
    Press(0.0f);
    Tick();
    for (int i = 1; i <= 4; ++i) {
        MoveTo(6.0f * static_cast<float>(i));
        Tick();
    }
    Tick();
    // Four steps of 6 pixels at speed 10 move 1 unit each, from -6 to -2, so a drag that is still
    // held counts frame by frame and not just on release.
    EXPECT_NEAR(X(), -6.0f + 4 * 6.0f * 10.0f * Dt, 1e-5f);
}

struct FlagCase {
    const char* name;
    bool startGame;
    // The table rows are positional bools, and this one comes second, ahead of stopMainContainer;
    // two swapped values would still compile.
    bool scoreBoardStarted;
    bool stopMainContainer;
    bool steering;
};

void PrintTo(const FlagCase& c, std::ostream* os) {
    *os << c.name;
}

class SwerveMoveFlagsTest : public SwerveMoveTest,
                            public ::testing::WithParamInterface<FlagCase> {};

TEST_P(SwerveMoveFlagsTest, SteersOnlyAfterTheStartAndBeforeTheScoreBoard) {
    const FlagCase c = GetParam();
    MakeHand(1.0f);
    level_.manager->startGame = c.startGame;
    level_.manager->scoreBoardStarted = c.scoreBoardStarted;
    level_.manager->stopMainContainer = c.stopMainContainer;
    Drag(30);
    if (c.steering) {
        EXPECT_FLOAT_EQ(X(), 6.0f);
    } else {
        // Three frames of gliding, the drag ignored.
        float x = 1.0f;
        // Drag ticks three frames, and each removes a sixth of the distance to 0: 1 becomes about
        // 0.833, 0.694 and 0.579.
        for (int i = 0; i < 3; ++i) {
            x = x + (0.0f - x) * (Dt * 10.0f);
        }
        EXPECT_FLOAT_EQ(X(), x);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Flags, SwerveMoveFlagsTest,
    ::testing::Values(FlagCase{"BeforeTheStart", false, false, false, false},
                      FlagCase{"Running", true, false, false, true},
                      FlagCase{"ScoreBoard", true, true, false, false},
                      FlagCase{"KnockedBack", false, false, false, false},
                      // Standing still is no reason to stop steering.
                      FlagCase{"ContainerStoppedBeforeTheScoreBoard", true, false, true, true},
                      FlagCase{"AtTheTower", true, true, true, false}),
    [](const ::testing::TestParamInfo<FlagCase>& info) { return std::string(info.param.name); });

TEST_F(SwerveMoveTest, WithSteeringOffGlidesToTheMiddleFrameByFrame) {
    MakeHand(4.0f);
    float x = 4.0f;
    for (int frame = 1; frame <= 20; ++frame) {
        Tick();
        // Repeated per frame so that the rounding follows the game's: 4 becomes 3.333, then 2.778,
        // and about 0.104 is left after 20 frames, close to the middle but not past it.
        x = x + (0.0f - x) * (Dt * 10.0f);
        ASSERT_FLOAT_EQ(X(), x) << "frame " << frame;
    }
    EXPECT_GT(X(), 0.0f);
    const engine::Vector3 p = hand_->transform()->position();
    EXPECT_EQ(p.y, 1.5f);
    EXPECT_EQ(p.z, 40.0f);
}

class SwerveMoveLongFrameTest : public SwerveMoveTest,
                                public ::testing::WithParamInterface<float> {};

// The share of the way covered in one frame is its time × 10, held at 1. Without that limit a
// frame of 0.2 s would give 2 and throw the hand from -5.5 to 5.5.
TEST_P(SwerveMoveLongFrameTest, AFrameOfATenthOfASecondOrMoreLandsOnTheMiddle) {
    MakeHand(-5.5f);
    Tick(1, GetParam());
    EXPECT_EQ(X(), 0.0f);
    Tick(3, GetParam());
    EXPECT_EQ(X(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, SwerveMoveLongFrameTest, ::testing::Values(0.1f, 0.2f, 0.3f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             return "Ms" +
                                    std::to_string(static_cast<int>(info.param * 1000 + 0.5f));
                         });

}  // namespace
