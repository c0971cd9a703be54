#include "app/input_recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/input_replay.h"
#include "engine/core/input.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

// What the recorder writes, read back by the replay: every event under the frame that took it,
// the frame times where they change, and the numbers to the last bit.
namespace app {
namespace {

using engine::KeyCode;
using engine::PointerAction;

struct Frame {
    float dt;
    std::vector<engine::PointerEvent> pointer;
    std::vector<engine::KeyEvent> keys;
};

TEST(InputRecorderTest, WritesWhatEachFrameTookSoThatTheReplayReadsTheSame) {
    // Positions a scaled window gives and frame times a clock gives, which few digits would
    // not bring back.
    const std::vector<Frame> frames = {
        {1.0f / 60.0f, {{PointerAction::Move, {270.0f, 480.0f}}}, {}},
        {1.0f / 60.0f, {}, {}},
        {0.0171234567f,
         {{PointerAction::Press, {270.333333f, 479.999f}}, {PointerAction::Move, {-0.0f, 1e-7f}}},
         {{KeyCode::Space, true}}},
        {0.0171234567f, {{PointerAction::Release, {300.1f, 2.0f / 3.0f}}}, {{KeyCode::D, false}}},
        {0.3333f, {}, {{KeyCode::LeftArrow, true}, {KeyCode::RightArrow, false}}},
    };
    testing_support::TempFolder folder;
    const std::string path = folder.File("record.txt");
    {
        engine::Result<InputRecorder> created = InputRecorder::Create(path);
        ASSERT_TRUE(created.ok()) << created.error();
        InputRecorder recorder = std::move(*created);
        engine::InputState input;
        input.SetObserver(&recorder);
        for (std::size_t f = 0; f < frames.size(); ++f) {
            for (const engine::KeyEvent& key : frames[f].keys) {
                input.Queue(key);
            }
            for (const engine::PointerEvent& event : frames[f].pointer) {
                input.Queue(event);
            }
            recorder.BeginFrame(static_cast<long long>(f + 1), frames[f].dt);
            input.BeginFrame();
        }
        ASSERT_TRUE(recorder.Close().ok());
    }
    const std::string text = testing_support::ReadFileBytes(path);
    InputReplay replay;
    const engine::Status parsed = replay.Parse(text, path);
    ASSERT_TRUE(parsed.ok()) << parsed.error() << "\n" << text;
    for (std::size_t f = 0; f < frames.size(); ++f) {
        const long long frame = static_cast<long long>(f + 1);
        EXPECT_EQ(replay.FrameTimeAt(frame), frames[f].dt) << "frame " << frame;
        const std::vector<engine::PointerEvent>& pointer = replay.EventsAt(frame);
        ASSERT_EQ(pointer.size(), frames[f].pointer.size()) << "frame " << frame;
        for (std::size_t i = 0; i < pointer.size(); ++i) {
            EXPECT_EQ(pointer[i].action, frames[f].pointer[i].action) << "frame " << frame;
            EXPECT_EQ(pointer[i].position, frames[f].pointer[i].position) << "frame " << frame;
        }
        const std::vector<engine::KeyEvent>& keys = replay.KeysAt(frame);
        ASSERT_EQ(keys.size(), frames[f].keys.size()) << "frame " << frame;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            EXPECT_EQ(keys[i].key, frames[f].keys[i].key) << "frame " << frame;
            EXPECT_EQ(keys[i].down, frames[f].keys[i].down) << "frame " << frame;
        }
    }
    // A frame time is written where it changes only: frames 1, 3 and 5.
    std::size_t dtLines = 0;
    for (std::size_t at = text.find(" dt "); at != std::string::npos;
         at = text.find(" dt ", at + 1)) {
        ++dtLines;
    }
    EXPECT_EQ(dtLines, 3u) << text;
    EXPECT_TRUE(text.ends_with("\n# the run ended after frame 5 (--frames 5)\n")) << text;
}

TEST(InputRecorderTest, AFileThatCannotBeWrittenIsReportedAtClose) {
    engine::Result<InputRecorder> full = InputRecorder::Create("/dev/full");
    ASSERT_TRUE(full.ok()) << full.error();
    InputRecorder recorder = std::move(*full);
    for (long long frame = 1; frame <= 2000; ++frame) {
        recorder.BeginFrame(frame, 1.0f / static_cast<float>(frame + 10));
        recorder.Took(engine::PointerEvent{PointerAction::Move, {1.0f, 2.0f}});
    }
    const engine::Status closed = recorder.Close();
    ASSERT_FALSE(closed.ok());
    EXPECT_EQ(closed.error(), "/dev/full: writing failed (No space left on device)");

    testing_support::TempFolder folder;
    const engine::Result<InputRecorder> missing =
        InputRecorder::Create(folder.File("no/record.txt"));
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("cannot be written"), std::string::npos) << missing.error();
}

}  // namespace
}  // namespace app
