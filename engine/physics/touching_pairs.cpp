/*
 * Stores each pair as two links, one in either volume's list, holding each other's index; removal
 * moves the last link into the gap, so list order means nothing.
 */
#include "engine/physics/touching_pairs.h"

namespace engine {

void TouchingPairs::Grow(std::size_t count) {
    if (partners_.size() < count) {
        partners_.resize(count);
    }
}

void TouchingPairs::Link(std::uint32_t a, std::uint32_t b) {
    std::vector<Partner>& x = partners_[a];
    std::vector<Partner>& y = partners_[b];
    // The back link will land at y's present size; the two volumes must differ.
    x.push_back({b, static_cast<std::uint32_t>(y.size())});
    y.push_back({a, static_cast<std::uint32_t>(x.size() - 1)});
    ++count_;
}

bool TouchingPairs::Has(std::uint32_t a, std::uint32_t b) const {
    if (a >= partners_.size() || b >= partners_.size()) {
        return false;
    }
    // The shorter list answers as well and sooner.
    const bool fromA = partners_[a].size() <= partners_[b].size();
    const std::uint32_t other = fromA ? b : a;
    for (const Partner& p : partners_[fromA ? a : b]) {
        if (p.volume == other) {
            return true;
        }
    }
    return false;
}

void TouchingPairs::Drop(std::uint32_t a, std::size_t k) {
    std::vector<Partner>& list = partners_[a];
    list[k] = list.back();
    list.pop_back();
    // With three links, dropping 0 moves link 2 there, so its twin must say 0.
    if (k < list.size()) {
        partners_[list[k].volume][list[k].twin].twin = static_cast<std::uint32_t>(k);
    }
}

void TouchingPairs::Unlink(std::uint32_t a, std::size_t k) {
    // A copy, since Drop overwrites the slot it lives in.
    const Partner link = partners_[a][k];
    Drop(link.volume, link.twin);
    Drop(a, k);
    --count_;
}

}  // namespace engine
