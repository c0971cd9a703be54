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

TEST_P(SwerveInputTest, MoveXIsTheDragSinceTheLastFrame) {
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

}  // namespace
