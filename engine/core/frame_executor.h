#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work handed to the frame loop from any thread (an SDK's own thread, say): actions posted are
// run in the order they were posted, at their step of the next frame, on the thread that ticks
// the world. Nothing else of the world may be touched from another thread.
class FrameExecutor {
  public:
    void Post(std::function<void()> action);

    // Runs what was posted before the call; what those actions post waits for the next frame,
    // so a chain of posts cannot hold a frame.
    void RunPending();

  private:
    std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace engine
