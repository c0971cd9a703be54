#pragma once

#include <optional>
#include <string>

#include "engine/core/file_writer.h"
#include "engine/core/input.h"
#include "engine/core/result.h"

namespace app {

// Writes every event a run's frames take in, as input file lines (`--record`), so that the run
// replays exactly with `--input`: each event under the frame in which it took effect, and a dt
// line whenever a frame's time differs from the one before (a window's clock gives a new one
// nearly every frame). Lines stream to the file as the run goes; Close notes how many frames the
// run had and says whether every line reached the file.
class InputRecorder : public engine::InputObserver {
  public:
    static engine::Result<InputRecorder> Create(const std::string& path);

    // Before the frame is ticked: the frame that the coming events belong to, and its time.
    void BeginFrame(long long frame, float dt);
    void Took(const engine::PointerEvent& event) override;
    void Took(const engine::KeyEvent& event) override;
    engine::Status Close();

  private:
    explicit InputRecorder(engine::FileWriter file) : file_(std::move(file)) {}

    engine::FileWriter file_;
    long long frame_ = 0;
    std::optional<float> dt_;
};

}  // namespace app
