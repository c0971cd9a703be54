#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object.h"

namespace engine {

// The pairs of volumes found overlapping, each with the last step that saw it. A large level
// holds thousands of them and every step looks each one up, so they are kept in one flat
// open-addressed table rather than in a node per pair, and a lookup touches one place in memory,
// which can be asked for ahead.
class PairSet {
  public:
    struct Pair {
        // 0 in a free cell: ids start at 1.
        ObjectId first = 0;
        ObjectId second = 0;
        std::uint64_t seen = 0;
    };

    // Records that `step` saw the pair (first < second); true when the set did not hold it.
    bool See(ObjectId first, ObjectId second, std::uint64_t step);
    bool Contains(ObjectId first, ObjectId second) const;
    // Starts fetching the cell a lookup of the pair begins with.
    void Prefetch(ObjectId first, ObjectId second) const;
    std::size_t Size() const { return size_; }

    template <class Drop>
    void EraseIf(Drop&& drop) {
        // Erasing pulls later cells of the same run back, so the cell is looked at again; what
        // moves into it from the start of the table (a run that wraps) was looked at already.
        for (std::size_t cell = 0; cell < cells_.size();) {
            if (cells_[cell].first != 0 && drop(cells_[cell])) {
                Erase(cell);
            } else {
                ++cell;
            }
        }
    }

  private:
    // Where the pair's probe starts.
    std::size_t Home(ObjectId first, ObjectId second) const;
    // The cell holding the pair, or the free cell where it would go.
    std::size_t Cell(ObjectId first, ObjectId second) const;
    // Empties the cell and moves back the later cells of its run that may fill it.
    void Erase(std::size_t cell);
    // Doubles the table, so that it stays at most half full.
    void Grow();

    // A power of two long.
    std::vector<Pair> cells_;
    std::size_t size_ = 0;
};

}  // namespace engine
