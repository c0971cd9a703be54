#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using SubscriptionId = std::uint64_t;

// A callback list. Subscribers run in subscription order, synchronously. A subscriber may
// unsubscribe itself or others during a call: a removed subscriber is not called again, even later
// in the same call. Subscribers added during a call first run on the next call.
template <class... Args>
class Event {
  public:
    using Callback = std::function<void(Args...)>;

    SubscriptionId Subscribe(Callback callback) {
        const SubscriptionId id = nextId_++;
        entries_.push_back({id, std::move(callback)});
        return id;
    }

    void Unsubscribe(SubscriptionId id) {
        for (Entry& entry : entries_) {
            if (entry.id == id) {
                entry.id = 0;
                entry.callback = nullptr;
                removedDuringCall_ = depth_ > 0;
            }
        }
        if (depth_ == 0) {
            Compact();
        }
    }

    void Invoke(Args... args) {
        ++depth_;
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Copy the callback: it may unsubscribe (and so reset) itself while it runs.
            if (entries_[i].id != 0) {
                Callback callback = entries_[i].callback;
                callback(args...);
            }
        }
        if (--depth_ == 0 && removedDuringCall_) {
            Compact();
        }
    }

    std::size_t Count() const {
        std::size_t n = 0;
        for (const Entry& entry : entries_) {
            n += entry.id != 0 ? 1 : 0;
        }
        return n;
    }
    bool Empty() const { return Count() == 0; }
    void Clear() {
        for (Entry& entry : entries_) {
            entry = {};
        }
        removedDuringCall_ = depth_ > 0;
        if (depth_ == 0) {
            entries_.clear();
        }
    }

  private:
    struct Entry {
        SubscriptionId id = 0;
        Callback callback;
    };

    void Compact() {
        std::erase_if(entries_, [](const Entry& e) { return e.id == 0; });
        removedDuringCall_ = false;
    }

    std::vector<Entry> entries_;
    SubscriptionId nextId_ = 1;
    int depth_ = 0;
    bool removedDuringCall_ = false;
};

}  // namespace engine
