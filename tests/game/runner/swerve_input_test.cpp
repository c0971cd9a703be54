#include "game/runner/swerve_input.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/game_fixture.h"

namespace {

using engine::PointerAction;
using game::SwerveInput;
using testing_support::GameTest;

struct Event {
    PointerAction action;
    float x;
};

Event Down(float x) {
    return {PointerAction::Press, x};
}
Event To(float x) {
    return {PointerAction::Move, x};
}
Event Up(float x) {
    return {PointerAction::Release, x};
}

struct Frame {
    // The pointer events that arrive before this frame, in order.
    std::vector<Event> events;
    float moveX;
};

struct DragCase {
    const char* name;
    std::vector<Frame> frames;
};

void PrintTo(const DragCase& c, std::ostream* os) {
    *os << c.name;
}

class SwerveInputTest : public GameTest, public ::testing::WithParamInterface<DragCase> {};

// On the design screen a screen pixel is a reference pixel.
TEST_P(SwerveInputTest, MoveXIsTheDragSinceTheLastFrame) {
    engine().SetScreenSize(1080, 1920);
    const auto hand = MakeObject("Hand");
    auto* input = hand->AddComponent<SwerveInput>();
    EXPECT_EQ(input->MoveX(), 0.0f);
    int index = 0;
    for (const Frame& frame : GetParam().frames) {
        for (const Event& event : frame.events) {
            switch (event.action) {
                case PointerAction::Press:
                    Press(event.x);
                    break;
                case PointerAction::Move:
                    MoveTo(event.x);
                    break;
                case PointerAction::Release:
                    Release(event.x);
                    break;
            }
        }
        Tick();
        EXPECT_EQ(input->MoveX(), frame.moveX) << "frame " << index;
        ++index;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Drags, SwerveInputTest,
    ::testing::Values(
        DragCase{"NoPointer", {{{}, 0}, {{}, 0}, {{}, 0}}},
        DragCase{"PressThenDragBothWays",
                 {{{Down(100)}, 0},
                  {{To(130)}, 30},
                  // Held still: no movement since the last frame.
                  {{}, 0},
                  {{To(120)}, -10},
                  {{To(110), To(160)}, 40}}},
        // Only the pressed step runs in the press frame, even when the finger already moved.
        DragCase{"MoveInThePressFrameSetsTheStart", {{{Down(100), To(150)}, 0}, {{To(155)}, 5}}},
        DragCase{"ReleaseClearsAndItStaysClear",
                 {{{Down(100)}, 0}, {{To(130)}, 30}, {{Up(400)}, 0}, {{}, 0}, {{To(90)}, 0}}},
        DragCase{"ReleaseWithoutMovingAfterADrag",
                 {{{Down(100)}, 0}, {{To(130)}, 30}, {{Up(130)}, 0}}},
        // A new touch starts from where it lands, not from where the last one ended.
        DragCase{
            "NewPressDoesNotJump",
            {{{Down(100)}, 0}, {{To(130)}, 30}, {{Up(130)}, 0}, {{Down(500)}, 0}, {{To(510)}, 10}}},
        DragCase{"TapWithinOneFrame", {{{Down(100), Up(160)}, 0}, {{}, 0}, {{To(200)}, 0}}},
        // The drag's release and a whole tap in one frame: no finger is left on the screen, so
        // nothing may keep the last drag's delta alive until the next touch.
        DragCase{"TapInTheFrameThatEndsADrag",
                 {{{Down(100)}, 0},
                  {{To(130)}, 30},
                  {{Up(130), Down(200), Up(200)}, 0},
                  {{}, 0},
                  {{}, 0}}}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

struct WidthCase {
    int width;
    float pixels;
    float moveX;
};

void PrintTo(const WidthCase& c, std::ostream* os) {
    *os << c.width << " wide";
}

class SwerveInputWidthTest : public GameTest, public ::testing::WithParamInterface<WidthCase> {};

// A drag over a tenth of the screen reads as a tenth of the 1080-wide design screen.
TEST_P(SwerveInputWidthTest, MoveXIsInPixelsOfTheDesignScreen) {
    const WidthCase c = GetParam();
    engine().SetScreenSize(c.width, c.width * 16 / 9);
    auto* input = MakeObject("Hand")->AddComponent<SwerveInput>();
    Press(10.0f);
    Tick();
    MoveTo(10.0f + c.pixels);
    Tick();
    EXPECT_FLOAT_EQ(input->MoveX(), c.moveX);
}

INSTANTIATE_TEST_SUITE_P(Widths, SwerveInputWidthTest,
                         ::testing::Values(WidthCase{540, 54, 108}, WidthCase{1080, 108, 108},
                                           WidthCase{1440, 144, 108}, WidthCase{1440, -36, -27}),
                         [](const ::testing::TestParamInfo<WidthCase>& info) {
                             return std::to_string(info.index) + "_" +
                                    std::to_string(info.param.width);
                         });

struct KeyCase {
    const char* name;
    std::vector<engine::KeyCode> held;
    bool fingerDown;
    // In reference pixels per second of the keys' drag.
    float pace;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class SwerveInputKeyTest : public GameTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SwerveInputKeyTest, SteeringKeysDragAtASteadyPace) {
    const KeyCase c = GetParam();
    auto* input = MakeObject("Hand")->AddComponent<SwerveInput>();
    if (c.fingerDown) {
        Press(200.0f);
    }
    for (engine::KeyCode key : c.held) {
        engine().input.Queue(engine::KeyEvent{key, true});
    }
    for (float dt : {1.0f / 30, 1.0f / 60, 1.0f / 120}) {
        Tick(1, dt);
        EXPECT_FLOAT_EQ(input->MoveX(), c.pace * dt) << "at " << 1 / dt << " Hz";
    }
    for (engine::KeyCode key : c.held) {
        engine().input.Queue(engine::KeyEvent{key, false});
    }
    Tick();
    EXPECT_EQ(input->MoveX(), 0.0f) << "the drag ends with the keys";
}

using engine::KeyCode;

INSTANTIATE_TEST_SUITE_P(
    Keys, SwerveInputKeyTest,
    ::testing::Values(KeyCase{"RightArrow", {KeyCode::RightArrow}, false, 800},
                      KeyCase{"D", {KeyCode::D}, false, 800},
                      KeyCase{"LeftArrow", {KeyCode::LeftArrow}, false, -800},
                      KeyCase{"A", {KeyCode::A}, false, -800},
                      KeyCase{"BothWaysCancel", {KeyCode::A, KeyCode::RightArrow}, false, 0},
                      KeyCase{"TwoKeysOneWayAreOne", {KeyCode::D, KeyCode::RightArrow}, false, 800},
                      KeyCase{
                          "StartingKeysDoNotSteer", {KeyCode::Space, KeyCode::Return}, false, 0},
                      // A finger held still on the screen owns the hand.
                      KeyCase{"AFingerDownWins", {KeyCode::RightArrow}, true, 0}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

}  // namespace
