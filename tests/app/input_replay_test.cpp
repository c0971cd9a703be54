#include "app/input_replay.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

// The input file's lines: the pointer's, the keys' and the frame times', and the faults of each.
namespace app {
namespace {

using engine::KeyCode;
using engine::KeyEvent;
using engine::PointerAction;

TEST(InputReplayTest, ReadsPointerKeyAndFrameTimeLinesByFrame) {
    InputReplay replay;
    const engine::Status parsed = replay.Parse(
        "# a comment line\n"
        "3 dt 0.05\n"
        "5 press 270 300   # the drag starts\n"
        "5 keydown left\n"
        "5 move 280.5 -1e-3\n"
        "6 keyup left\n"
        "9 dt 0.0125\n"
        "9 release 290 300\n"
        "9 keydown return\n",
        "script.txt");
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    ASSERT_EQ(replay.EventsAt(5).size(), 2u);
    EXPECT_EQ(replay.EventsAt(5)[0].action, PointerAction::Press);
    EXPECT_EQ(replay.EventsAt(5)[1].action, PointerAction::Move);
    EXPECT_EQ(replay.EventsAt(5)[1].position.x, 280.5f);
    EXPECT_EQ(replay.EventsAt(5)[1].position.y, -1e-3f);
    EXPECT_TRUE(replay.EventsAt(6).empty());
    ASSERT_EQ(replay.KeysAt(6).size(), 1u);
    EXPECT_EQ(replay.KeysAt(6)[0].key, KeyCode::LeftArrow);
    EXPECT_FALSE(replay.KeysAt(6)[0].down);
    EXPECT_EQ(replay.KeysAt(9)[0].key, KeyCode::Return);
    EXPECT_TRUE(replay.KeysAt(9)[0].down);
    EXPECT_EQ(replay.EventCount(), 6u);
    // A frame time holds from its line's frame until the next one.
    const std::vector<std::pair<long long, std::optional<float>>> times = {
        {1, std::nullopt}, {2, std::nullopt}, {3, 0.05f},
        {8, 0.05f},        {9, 0.0125f},      {5000, 0.0125f}};
    for (const auto& [frame, dt] : times) {
        EXPECT_EQ(replay.FrameTimeAt(frame), dt) << "frame " << frame;
    }
}

TEST(InputReplayTest, EveryKeyHasItsName) {
    InputReplay replay;
    ASSERT_TRUE(replay
                    .Parse("1 keydown left\n1 keydown right\n1 keydown a\n1 keydown d\n"
                           "1 keydown space\n1 keydown return\n1 keydown escape\n"
                           "1 keydown tab\n1 keydown up\n1 keydown down\n1 keydown shift\n",
                           "keys.txt")
                    .ok());
    const std::vector<KeyEvent>& keys = replay.KeysAt(1);
    ASSERT_EQ(keys.size(), static_cast<std::size_t>(KeyCode::Count));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].key, static_cast<KeyCode>(i)) << "line " << i + 1;
    }
}

struct BadLineCase {
    const char* name;
    const char* text;
    const char* message;  // after "bad.txt:"
};

void PrintTo(const BadLineCase& c, std::ostream* os) {
    *os << c.name;
}

class InputReplayRejectsTest : public ::testing::TestWithParam<BadLineCase> {};

TEST_P(InputReplayRejectsTest, NamesTheLineAndWhatIsWrong) {
    InputReplay replay;
    const engine::Status parsed = replay.Parse(GetParam().text, "bad.txt");
    ASSERT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.error(), std::string("bad.txt:") + GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, InputReplayRejectsTest,
    ::testing::Values(
        BadLineCase{"UnknownAction", "1 jump 1 2\n",
                    "1: unknown action 'jump' (press, move, release, keydown, keyup or dt)"},
        BadLineCase{"PointerWithoutY", "1 press 1\n", "1: expected 'FRAME press X Y'"},
        BadLineCase{"UnknownKey", "# keys\n3 keydown ctrl\n",
                    "2: unknown key 'ctrl' (left, right, a, d, space, return, escape, tab, up, "
                    "down or shift)"},
        BadLineCase{"KeyWithoutName", "3 keyup\n", "1: expected 'FRAME keyup KEY'"},
        BadLineCase{"TwoKeys", "3 keydown a d\n", "1: expected 'FRAME keydown KEY'"},
        BadLineCase{"FrameTimeWithoutSeconds", "1 dt\n", "1: expected 'FRAME dt SECONDS'"},
        BadLineCase{"FrameTimeNotANumber", "1 dt fast\n", "1: expected 'FRAME dt SECONDS'"},
        BadLineCase{"FrameTimeZero", "1 dt 0\n", "1: a frame time is between 0 and 1 seconds"},
        BadLineCase{"FrameTimeNegative", "1 dt -0.1\n",
                    "1: a frame time is between 0 and 1 seconds"},
        BadLineCase{"FrameTimeOverASecond", "1 dt 1.5\n",
                    "1: a frame time is between 0 and 1 seconds"},
        // The order of frames holds across the kinds of line.
        BadLineCase{"KeyBeforeAnEarlierFrameTime", "5 keydown a\n4 dt 0.1\n",
                    "2: frame '4' comes after frame 5"}),
    [](const ::testing::TestParamInfo<BadLineCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app
