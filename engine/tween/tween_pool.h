#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

// Side data of some tween records (callbacks, accessors, sequences), kept apart so that the
// records stay small. A record holds the index; a freed index is reused by the next Add.
template <class T>
class TweenPool {
  public:
    std::uint32_t Add(T value) {
        if (!free_.empty()) {
            const std::uint32_t index = free_.back();
            free_.pop_back();
            items_[index] = std::move(value);
            return index;
        }
        items_.push_back(std::move(value));
        return static_cast<std::uint32_t>(items_.size() - 1);
    }
    void Remove(std::uint32_t index) {
        items_[index] = T{};
        free_.push_back(index);
    }
    void Clear() {
        items_.clear();
        free_.clear();
    }
    T& operator[](std::uint32_t index) { return items_[index]; }
    const T& operator[](std::uint32_t index) const { return items_[index]; }

  private:
    std::vector<T> items_;
    std::vector<std::uint32_t> free_;
};

}  // namespace engine
