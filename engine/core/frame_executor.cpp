/*
 * Collects actions under a mutex and runs each batch after releasing it, so an action may itself
 * call Post without deadlocking.
 */
#include "engine/core/frame_executor.h"

#include <utility>

namespace engine {

void FrameExecutor::Post(std::function<void()> action) {
    const std::lock_guard lock(mutex_);
    pending_.push_back(std::move(action));
}

void FrameExecutor::RunPending() {
    std::vector<std::function<void()>> due;
    {
        const std::lock_guard lock(mutex_);
        due.swap(pending_);
    }
    for (std::function<void()>& action : due) {
        action();
    }
}

}  // namespace engine
