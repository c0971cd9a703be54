#include "engine/physics/sweep_and_prune.h"

#include <algorithm>

namespace engine {

std::uint32_t SweepAndPrune::Insert(Component* collider, Transform* transform, GameObject* owner,
                                    ObjectId id, std::uint64_t sequence) {
    std::uint32_t proxy;
    if (!free_.empty()) {
        proxy = free_.back();
        free_.pop_back();
    } else {
        proxy = static_cast<std::uint32_t>(proxies_.size());
        proxies_.emplace_back();
    }
    Proxy& p = proxies_[proxy];
    p = Proxy{};
    p.collider = collider;
    p.transform = transform;
    p.owner = owner;
    p.id = id;
    p.sequence = sequence;
    p.alive = true;
    joined_.push_back(proxy);
    ++count_;
    return proxy;
}

void SweepAndPrune::Remove(std::uint32_t proxy) {
    // The proxy keeps its place, unread, until the next step drops it: removal happens in the
    // middle of frames and must cost nothing there.
    Proxy& p = proxies_[proxy];
    p.alive = false;
    if (p.slot != Unsorted) {
        sorted_[p.slot].removed = true;
        removedSorted_ = true;
    }
    --count_;
}

void SweepAndPrune::Spread::Add(const Bounds& b) {
    for (int axis = 0; axis < 3; ++axis) {
        const double c = 0.5 * (static_cast<double>(b.min[axis]) + b.max[axis]);
        sum[axis] += c;
        squares[axis] += c * c;
    }
    ++count;
}

double SweepAndPrune::Spread::Variance(int axis) const {
    if (count == 0) {
        return 0.0;
    }
    const double mean = sum[axis] / static_cast<double>(count);
    return squares[axis] / static_cast<double>(count) - mean * mean;
}

void SweepAndPrune::Renumber(std::size_t from) {
    for (std::size_t i = from; i < sorted_.size(); ++i) {
        proxies_[sorted_[i].proxy].slot = static_cast<std::uint32_t>(i);
    }
}

void SweepAndPrune::Order(const Spread* spread) {
    std::size_t renumberFrom = sorted_.size();
    if (removedSorted_) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < sorted_.size(); ++i) {
            if (sorted_[i].removed) {
                // Free from now on: nothing refers to it any more.
                free_.push_back(sorted_[i].proxy);
                renumberFrom = std::min(renumberFrom, kept);
            } else {
                sorted_[kept++] = sorted_[i];
            }
        }
        sorted_.resize(kept);
        removedSorted_ = false;
    }
    std::vector<Sorted> joining;
    for (std::uint32_t proxy : joined_) {
        const Proxy& p = proxies_[proxy];
        if (p.alive) {
            joining.push_back({p.volume.bounds, proxy, p.trigger, false});
        } else {
            free_.push_back(proxy);
        }
    }
    joined_.clear();

    const auto byStart = [this](const Sorted& a, const Sorted& b) { return Start(a) < Start(b); };
    int widest = axis_;
    for (int axis = 0; spread != nullptr && axis < 3; ++axis) {
        if (spread->Variance(axis) > spread->Variance(widest)) {
            widest = axis;
        }
    }
    // Twice the spread before switching, so that a scene spread evenly does not flip every step.
    if (widest != axis_ && spread->Variance(widest) > 2.0 * spread->Variance(axis_)) {
        axis_ = widest;
        sorted_.insert(sorted_.end(), joining.begin(), joining.end());
        std::sort(sorted_.begin(), sorted_.end(), byStart);
        Renumber(0);
        return;
    }
    for (std::size_t i = 1; i < sorted_.size(); ++i) {
        if (Start(sorted_[i]) < Start(sorted_[i - 1])) {
            const Sorted moving = sorted_[i];
            std::size_t j = i;
            do {
                sorted_[j] = sorted_[j - 1];
                proxies_[sorted_[j].proxy].slot = static_cast<std::uint32_t>(j);
                --j;
            } while (j > 0 && Start(moving) < Start(sorted_[j - 1]));
            sorted_[j] = moving;
            proxies_[moving.proxy].slot = static_cast<std::uint32_t>(j);
        }
    }
    if (!joining.empty()) {
        std::sort(joining.begin(), joining.end(), byStart);
        const std::size_t middle = sorted_.size();
        sorted_.insert(sorted_.end(), joining.begin(), joining.end());
        const auto first =
            std::upper_bound(sorted_.begin(), sorted_.begin() + middle, sorted_[middle], byStart);
        std::inplace_merge(first, sorted_.begin() + middle, sorted_.end(), byStart);
        renumberFrom = std::min(renumberFrom, static_cast<std::size_t>(first - sorted_.begin()));
    }
    Renumber(renumberFrom);
}

}  // namespace engine
