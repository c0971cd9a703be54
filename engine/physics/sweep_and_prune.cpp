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
    // The proxy stays where it is, unread, until the next step drops it: removal happens in the
    // middle of frames and must cost nothing there.
    proxies_[proxy].alive = false;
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

void SweepAndPrune::Order(const Spread* spread) {
    // Drop the removed (their proxies are free from now on) and take the new bounds.
    std::size_t kept = 0;
    for (const Sorted& s : sorted_) {
        if (proxies_[s.proxy].alive) {
            sorted_[kept++] = {proxies_[s.proxy].volume.bounds, s.proxy};
        } else {
            free_.push_back(s.proxy);
        }
    }
    sorted_.resize(kept);
    std::vector<Sorted> joining;
    for (std::uint32_t proxy : joined_) {
        if (proxies_[proxy].alive) {
            joining.push_back({proxies_[proxy].volume.bounds, proxy});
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
        return;
    }
    for (std::size_t i = 1; i < sorted_.size(); ++i) {
        if (Start(sorted_[i]) < Start(sorted_[i - 1])) {
            const Sorted moving = sorted_[i];
            std::size_t j = i;
            do {
                sorted_[j] = sorted_[j - 1];
                --j;
            } while (j > 0 && Start(moving) < Start(sorted_[j - 1]));
            sorted_[j] = moving;
        }
    }
    if (!joining.empty()) {
        std::sort(joining.begin(), joining.end(), byStart);
        const auto middle = static_cast<std::ptrdiff_t>(sorted_.size());
        sorted_.insert(sorted_.end(), joining.begin(), joining.end());
        std::inplace_merge(sorted_.begin(), sorted_.begin() + middle, sorted_.end(), byStart);
    }
}

}  // namespace engine
