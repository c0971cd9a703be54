#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

// Entries reached through a (slot, id) handle. A slot is reused once its entry is erased, but an
// id never is: ids count up across every table of one entry type in the process, so a stale
// handle, or one of another table, resolves to nothing rather than to whatever took its place.
//
// For the main thread only. Erase moves no entry; Insert may, so a pointer from Resolve lasts
// until the next Insert.
template <class T>
class SlotTable {
  public:
    struct Handle {
        std::uint32_t slot = 0;
        std::uint64_t id = 0;  // 0 names nothing
    };

    Handle Insert(T value) {
        Handle handle{0, ++nextId_};
        if (!free_.empty()) {
            handle.slot = free_.back();
            free_.pop_back();
        } else {
            handle.slot = static_cast<std::uint32_t>(entries_.size());
            entries_.emplace_back();
        }
        entries_[handle.slot] = {std::move(value), handle.id};
        ++live_;
        return handle;
    }

    // The entry while the handle is live; null once it was erased, and for a handle of nothing.
    T* Resolve(std::uint32_t slot, std::uint64_t id) {
        if (id == 0 || slot >= entries_.size() || entries_[slot].id != id) {
            return nullptr;
        }
        return &entries_[slot].value;
    }
    const T* Resolve(std::uint32_t slot, std::uint64_t id) const {
        return const_cast<SlotTable*>(this)->Resolve(slot, id);
    }

    // Frees the slot of a live handle, and lets go of its value at once; a stale handle erases
    // nothing. Returns whether it erased.
    bool Erase(std::uint32_t slot, std::uint64_t id) {
        if (Resolve(slot, id) == nullptr) {
            return false;
        }
        entries_[slot] = {};
        free_.push_back(slot);
        --live_;
        return true;
    }

    // Erases everything; the ids go on counting.
    void Clear() {
        entries_.clear();
        free_.clear();
        live_ = 0;
    }

    std::size_t LiveCount() const { return live_; }

    // For the owner that keeps the slot of a live entry rather than its handle: the id that
    // slot holds now (0 when free), and its entry.
    std::uint64_t IdAt(std::uint32_t slot) const { return entries_[slot].id; }
    T& At(std::uint32_t slot) { return entries_[slot].value; }

  private:
    struct Entry {
        T value{};
        std::uint64_t id = 0;
    };

    static inline std::uint64_t nextId_ = 0;

    std::vector<Entry> entries_;
    std::vector<std::uint32_t> free_;
    std::size_t live_ = 0;
};

}  // namespace engine
