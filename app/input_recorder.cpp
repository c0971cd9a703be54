#include "app/input_recorder.h"

#include <string>

#include "app/input_lines.h"

namespace app {

engine::Result<InputRecorder> InputRecorder::Create(const std::string& path) {
    engine::Result<engine::FileWriter> file = engine::FileWriter::Create(path);
    if (!file) {
        return engine::Fail(file.error());
    }
    InputRecorder recorder(std::move(*file));
    recorder.file_.Write("# recorded by cakerun --record; replay with --input\n");
    return recorder;
}

void InputRecorder::BeginFrame(long long frame, float dt) {
    frame_ = frame;
    // Compared exactly: the replay must see the very float this frame was given.
    if (!dt_ || *dt_ != dt) {
        dt_ = dt;
        file_.Write(FrameTimeLine(frame, dt));
    }
}

void InputRecorder::Took(const engine::PointerEvent& event) {
    file_.Write(PointerLine(frame_, event));
}

void InputRecorder::Took(const engine::KeyEvent& event) {
    file_.Write(KeyLine(frame_, event));
}

engine::Status InputRecorder::Close() {
    // A window run ends when the player quits; its replay needs to be told how long it was.
    file_.Write("# the run ended after frame " + std::to_string(frame_) + " (--frames " +
                std::to_string(frame_) + ")\n");
    return file_.Close();
}

}  // namespace app
