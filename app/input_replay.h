#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/result.h"

namespace app {

// Pointer events by frame, read from a file a person can write:
//   # frame  action   x     y
//   30       press    270   300
//   31       move     290   300
//   40       release  290   300
// Frames count from 1, the first frame of the run; positions are screen pixels from the
// bottom-left corner. Several events may share a frame; they apply in file order.
class InputReplay {
  public:
    // Fails with "file:line: what is wrong" on a bad file.
    engine::Status Load(const std::string& path);
    engine::Status Parse(const std::string& text, const std::string& sourceName);
    const std::vector<engine::PointerEvent>& EventsAt(long long frame) const;
    std::size_t EventCount() const;

  private:
    std::map<long long, std::vector<engine::PointerEvent>> events_;
};

}  // namespace app
