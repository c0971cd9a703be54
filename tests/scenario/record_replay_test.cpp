#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "support/cakerun_child.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

// A run recorded with --record and replayed with --input from its record alone ends in the same
// game, byte for byte of its dump: headless runs steered by a script, by keys or only tapped
// into, and a run played in a real window by X events at the clock's pace.
namespace {

using testing_support::ReadFileBytes;

constexpr const char* Silent = "SDL_AUDIODRIVER=dummy";

class RecordReplayTest : public ::testing::Test {
  protected:
    std::string File(const std::string& name) const { return folder_.File(name); }

    // A headless run on a data folder of its own, dumped into `dump`.
    testing_support::ChildRun Headless(const std::string& args, const std::string& data,
                                       const std::string& dump) {
        return testing_support::RunCakerun(
            "--headless " + args + " --data-dir '" + File(data) + "' --dump '" + File(dump) + "'",
            folder_.Path(), Silent);
    }

    // Replays `record` headless with `args` on a fresh data folder and expects the dump of
    // `recordedDump` byte for byte.
    void ExpectReplayMatches(const std::string& args, const std::string& record,
                             const std::string& recordedDump) {
        const testing_support::ChildRun replayed =
            Headless(args + " --input '" + File(record) + "'", "replay-data", "replay.json");
        ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
        const std::string recorded = ReadFileBytes(File(recordedDump));
        ASSERT_FALSE(recorded.empty());
        EXPECT_TRUE(recorded == ReadFileBytes(File("replay.json")))
            << "the replay's dump differs from the recorded run's; the record:\n"
            << ReadFileBytes(File(record));
    }

    testing_support::TempFolder folder_;
};

struct ScriptedCase {
    const char* name;
    // The options both runs share.
    std::string common;
    // The recorded run's own: a script ("{script}" is its file) and the scripted tap.
    std::string recordedOnly;
    std::string script;
    // Lines the record must hold, so that a run that gave no input cannot pass.
    std::vector<std::string> recordedLines;
};

void PrintTo(const ScriptedCase& c, std::ostream* os) {
    *os << c.name;
}

class RecordScriptedRunTest : public RecordReplayTest,
                              public ::testing::WithParamInterface<ScriptedCase> {};

TEST_P(RecordScriptedRunTest, ReplaysFromItsRecordToTheSameDump) {
    const ScriptedCase& c = GetParam();
    std::string recordedOnly = c.recordedOnly;
    if (const auto at = recordedOnly.find("{script}"); at != std::string::npos) {
        // Named first: `"'" + ` a temporary is what GCC 12 at -O3 takes for an overlapping copy
        // (GCC bug 105329, a false -Wrestrict in std::string).
        const std::string script = folder_.Write("script.txt", c.script);
        recordedOnly.replace(at, 8, "'" + script + "'");
    }
    const testing_support::ChildRun recorded =
        Headless(c.common + " " + recordedOnly + " --record '" + File("record.txt") + "'",
                 "recorded-data", "recorded.json");
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    const std::string record = ReadFileBytes(File("record.txt"));
    for (const std::string& line : c.recordedLines) {
        EXPECT_NE(record.find("\n" + line + "\n"), std::string::npos) << line << " in:\n" << record;
    }
    ExpectReplayMatches(c.common, "record.txt", "recorded.json");
}

INSTANTIATE_TEST_SUITE_P(
    Runs, RecordScriptedRunTest,
    ::testing::Values(
        // Through the test track's gates and obstacles, steered by a drag.
        ScriptedCase{
            "SteeredTestLevel",
            "--level Scenes/TestLevel --frames 900 --seed 5",
            "--tap-start --input {script}",
            "390 press 270 300\n391 move 390 300\n392 release 390 300\n"
            "600 press 270 300\n601 move 130 300\n602 release 130 300\n",
            {"1 dt 0.0166666675", "2 press 270 480", "2 release 270 480", "391 move 390 300"}},
        // Started by the Space key and steered by the arrows, at a frame time that changes as a
        // window's clock would.
        ScriptedCase{"KeyboardAtAChangingPace",
                     "--level Scenes/TestLevel --frames 400 --size 600x900",
                     "--input {script}",
                     "4 dt 0.02\n5 keydown space\n6 keyup space\n100 keydown left\n"
                     "130 keyup left\n131 dt 0.0125\n150 keydown d\n200 dt 0.03\n210 keyup d\n",
                     {"1 dt 0.0166666675", "4 dt 0.0199999996", "5 keydown space", "130 keyup left",
                      "210 keyup d"}},
        // The bot through a level of gates, holes and a sell gate to the top of the tower: its
        // start tap and every drag are in the record, which replays without it.
        ScriptedCase{"AutoplayedLevel",
                     "--level Scenes/Level6 --frames 3400",
                     "--autoplay",
                     "",
                     {"3 press 270 480", "4 release 270 480", "5 press 270 288"}},
        // Frames longer than the engine's longest step, as a stalled window clock gives, are
        // recorded as the step the game played.
        ScriptedCase{"FramesLongerThanAStep",
                     "--frames 120",
                     "--dt 0.9 --tap-start",
                     "",
                     {"1 dt 0.333333343", "2 press 270 480"}},
        // Only the scripted tap: the record is what makes the replay start at all.
        ScriptedCase{"TapStartOnly",
                     "--frames 300",
                     "--tap-start",
                     "",
                     {"2 press 270 480", "2 release 270 480"}}),
    [](const ::testing::TestParamInfo<ScriptedCase>& info) {
        return std::string(info.param.name);
    });

// The game in a real window under Xvfb at the clock's pace, tapped into and then dragged and
// steered by X events from xdotool, replays headless from its record.
TEST_F(RecordReplayTest, AWindowRunPlayedByXEventsReplaysHeadless) {
    // Servers looked for from a number of this process's own, so that test runs side by side on
    // one machine do not reach for the same free one at once.
    const std::string xvfb = "xvfb-run -a -n " + std::to_string(100 + getpid() % 800);
    if (std::system((xvfb + " true > /dev/null 2>&1").c_str()) != 0) {
        GTEST_SKIP() << "no X server can start here (xvfb-run)";
    }
    const std::string common = "--level Scenes/TestLevel --frames 240 --seed 3 --size 540x960";
    // The drag waits for the level's first frame (which the start-up profile logs) so that it
    // steers the runner; the replay's verdict does not depend on when it lands.
    const std::string script = folder_.Write(
        "play.sh",
        "set -eu\n"
        // Made before the game starts, which may open it only after tail has looked for it.
        ": > '" +
            File("window-err.txt") +
            "'\n"
            "\"$1\" " +
            common + " --tap-start --startup-profile --data-dir '" + File("window-data") +
            "' --record '" + File("record.txt") + "' --dump '" + File("window.json") + "' > '" +
            File("window-out.txt") + "' 2> '" + File("window-err.txt") +
            "' & game=$!\n"
            "grep -q -m1 \"the level's first frame\" <(tail -n +1 -f --pid=$game '" +
            File("window-err.txt") +
            "')\n"
            "steps() { for i in $(seq 200); do echo mousemove_relative --sync -- $1 0; done; }\n"
            "xdotool search --sync --name '^cakerun$' windowfocus --sync "
            "mousemove --window %1 270 480 mousedown 1 $(steps 1) mouseup 1 "
            "keydown Left $(steps -1) keyup Left\n"
            "wait $game\n");
    const testing_support::ChildRun played = testing_support::RunCakerun(
        "", folder_.Path(),
        std::string(Silent) + " " + xvfb + " -s '-screen 0 1200x1600x24' bash '" + script + "' ");
    ASSERT_EQ(played.exitCode, 0) << played.err << ReadFileBytes(File("window-err.txt"));
    const std::string record = ReadFileBytes(File("record.txt"));
    for (const char* kind : {" press ", " move ", " release ", " keydown left", " keyup left"}) {
        EXPECT_NE(record.find(kind), std::string::npos) << kind << " in:\n" << record;
    }
    ExpectReplayMatches(common, "record.txt", "window.json");
}

}  // namespace
