#pragma once

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/result.h"

namespace app {

// Input by frame, read from a file a person can write (or `--record` wrote):
//   # frame  action   x     y
//   30       press    270   300
//   31       move     290   300
//   40       release  290   300
//   52       keydown  left
//   60       keyup    left
//   1        dt       0.0166666675
// Frames count from 1, the first frame of the run; positions are screen pixels from the
// bottom-left corner. Several events may share a frame; they apply in file order. A dt line sets
// the frame time from its frame on.
class InputReplay {
  public:
    // Fails with "file:line: what is wrong" on a bad file.
    engine::Status Load(const std::string& path);
    engine::Status Parse(const std::string& text, const std::string& sourceName);
    const std::vector<engine::PointerEvent>& EventsAt(long long frame) const;
    const std::vector<engine::KeyEvent>& KeysAt(long long frame) const;
    // The frame time of the last dt line at or before `frame`; none before the first.
    std::optional<float> FrameTimeAt(long long frame) const;
    std::size_t EventCount() const;

  private:
    engine::Status ParseLine(long long frame, std::istringstream& fields, const std::string& where);

    std::map<long long, std::vector<engine::PointerEvent>> events_;
    std::map<long long, std::vector<engine::KeyEvent>> keys_;
    std::map<long long, float> frameTimes_;
};

}  // namespace app
