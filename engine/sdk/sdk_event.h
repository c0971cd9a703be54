#pragma once

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

// A callback list of the advert SDK: subscribed to on the frame loop, raised on the SDK's own
// thread. Subscribers run outside the lock, so one may subscribe again without a deadlock.
template <class... Args>
class SdkEvent {
  public:
    using Callback = std::function<void(Args...)>;

    void Subscribe(Callback callback) {
        const std::lock_guard lock(mutex_);
        callbacks_.push_back(std::move(callback));
    }

    void Raise(Args... args) const {
        std::vector<Callback> callbacks;
        {
            const std::lock_guard lock(mutex_);
            callbacks = callbacks_;
        }
        for (const Callback& callback : callbacks) {
            callback(args...);
        }
    }

  private:
    mutable std::mutex mutex_;
    std::vector<Callback> callbacks_;
};

}  // namespace engine
