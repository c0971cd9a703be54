/*
 * Stores pairs in a flat table with linear probing. Home hashes a pair to its starting cell, and
 * Cell walks on from there, wrapping at the end, until it meets the pair or a free cell. See makes
 * room before it looks, so a free cell is left and the walk ends.
 */
#include "engine/physics/pair_set.h"

#include <algorithm>

namespace engine {

std::size_t PairSet::Home(ObjectId first, ObjectId second) const {
    // Ids are handed out in order, so both are mixed well before they pick a cell.
    std::uint64_t h = (first * 0x9E3779B97F4A7C15ull) ^ (second + 0x632BE59BD9B4E019ull);
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
    return h & (cells_.size() - 1);
}

std::size_t PairSet::Cell(ObjectId first, ObjectId second) const {
    const std::size_t mask = cells_.size() - 1;
    for (std::size_t cell = Home(first, second);; cell = (cell + 1) & mask) {
        const Pair& p = cells_[cell];
        if (p.first == 0 || (p.first == first && p.second == second)) {
            return cell;
        }
    }
}

bool PairSet::See(ObjectId first, ObjectId second, std::uint64_t step) {
    // With 16 cells and 8 pairs held, (8 + 1) * 2 = 18 > 16 doubles the table, even if the pair is
    // already known. This also gives an empty table its first cells before Cell masks with their
    // number.
    if ((size_ + 1) * 2 > cells_.size()) {
        Grow();
    }
    Pair& p = cells_[Cell(first, second)];
    p.seen = step;
    if (p.first != 0) {
        return false;
    }
    p.first = first;
    p.second = second;
    ++size_;
    return true;
}

bool PairSet::Contains(ObjectId first, ObjectId second) const {
    // Size is checked first because Cell cannot run on a table without cells.
    return size_ != 0 && cells_[Cell(first, second)].first != 0;
}

void PairSet::Prefetch(ObjectId first, ObjectId second) const {
    if (!cells_.empty()) {
        __builtin_prefetch(&cells_[Home(first, second)]);
    }
}

void PairSet::Erase(std::size_t cell) {
    const std::size_t mask = cells_.size() - 1;
    std::size_t hole = cell;
    for (std::size_t next = (hole + 1) & mask; cells_[next].first != 0; next = (next + 1) & mask) {
        // A cell may move back only as far as where its probe starts.
        const Pair& p = cells_[next];
        // Distances wrap: with 16 cells, hole 15, next 1 and home 0, 1 >= 2 fails and the pair
        // stays, since a probe from 0 would not start at 15.
        if (((next - Home(p.first, p.second)) & mask) >= ((next - hole) & mask)) {
            cells_[hole] = p;
            hole = next;
        }
    }
    cells_[hole] = Pair{};
    --size_;
}

void PairSet::Grow() {
    std::vector<Pair> old(std::max<std::size_t>(16, cells_.size() * 2));
    old.swap(cells_);
    for (const Pair& p : old) {
        if (p.first != 0) {
            // Home depends on the table length, so each pair is probed afresh instead of copied to
            // its old index.
            cells_[Cell(p.first, p.second)] = p;
        }
    }
}

}  // namespace engine
