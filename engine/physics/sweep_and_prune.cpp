#include "engine/physics/sweep_and_prune.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace engine {

std::uint32_t SweepAndPrune::Insert(Component* collider, Read read, Transform* transform,
                                    GameObject* owner, ObjectId id, std::uint64_t sequence) {
    std::uint32_t proxy;
    if (!free_.empty()) {
        proxy = free_.back();
        free_.pop_back();
    } else {
        proxy = static_cast<std::uint32_t>(proxies_.size());
        proxies_.emplace_back();
        watches_.emplace_back();
        slots_.push_back(None);
    }
    Proxy& p = proxies_[proxy];
    p = Proxy{};
    p.collider = collider;
    p.transform = transform;
    p.id = id;
    p.sequence = sequence;
    p.owner = owner->Slot();
    p.transformSlot = transform->Slot();
    p.alive = true;
    watches_[proxy] = Watch{nullptr, read, {}};
    slots_[proxy] = None;
    if (p.transformSlot >= firstOnTransform_.size()) {
        firstOnTransform_.resize(p.transformSlot + 1, None);
    }
    p.nextOnTransform = firstOnTransform_[p.transformSlot];
    firstOnTransform_[p.transformSlot] = proxy;
    joined_.push_back(proxy);
    MarkDirty(proxy);
    ++count_;
    return proxy;
}

void SweepAndPrune::Remove(std::uint32_t proxy) {
    // The proxy keeps its place, unread, until the next step drops it: removal happens in the
    // middle of frames and must cost nothing there.
    Proxy& p = proxies_[proxy];
    p.alive = false;
    watches_[proxy].collider = nullptr;
    std::uint32_t* link = &firstOnTransform_[p.transformSlot];
    while (*link != proxy) {
        link = &proxies_[*link].nextOnTransform;
    }
    *link = p.nextOnTransform;
    if (slots_[proxy] != None) {
        sorted_[slots_[proxy]].removed = true;
        removedSorted_ = true;
    }
    --count_;
}

void SweepAndPrune::Moved(std::uint32_t transformSlot) {
    if (transformSlot >= firstOnTransform_.size()) {
        return;
    }
    for (std::uint32_t p = firstOnTransform_[transformSlot]; p != None;
         p = proxies_[p].nextOnTransform) {
        MarkDirty(p);
    }
}

void SweepAndPrune::MarkDirty(std::uint32_t proxy) {
    Proxy& p = proxies_[proxy];
    if (!p.dirty) {
        p.dirty = true;
        dirty_.push_back(proxy);
    }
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
    starts_.resize(sorted_.size() + Ahead);
    for (std::size_t i = from; i < sorted_.size(); ++i) {
        starts_[i] = Start(sorted_[i]);
        slots_[sorted_[i].proxy] = static_cast<std::uint32_t>(i);
    }
    std::fill(starts_.end() - Ahead, starts_.end(), std::numeric_limits<float>::quiet_NaN());
}

void SweepAndPrune::Order(bool measure) {
    if (removedSorted_) {
        std::size_t kept = 0;
        std::size_t first = sorted_.size();
        for (std::size_t i = 0; i < sorted_.size(); ++i) {
            if (sorted_[i].removed) {
                // Free from now on: nothing refers to it any more.
                free_.push_back(sorted_[i].proxy);
                first = std::min(first, kept);
            } else {
                sorted_[kept++] = sorted_[i];
            }
        }
        sorted_.resize(kept);
        Renumber(first);
        removedSorted_ = false;
    }
    joining_.clear();
    for (std::uint32_t proxy : joined_) {
        const Proxy& p = proxies_[proxy];
        if (p.alive) {
            Entry e{p.volume.bounds, p.id, p.owner, proxy, 0, 0, 0};
            e.trigger = watches_[proxy].facts.trigger;
            e.sphere = p.volume.IsSphere();
            joining_.push_back(e);
        } else {
            free_.push_back(proxy);
        }
    }
    joined_.clear();

    const auto byStart = [this](const Entry& a, const Entry& b) { return Start(a) < Start(b); };
    if (measure) {
        Spread spread;
        for (const std::vector<Entry>* list : {&sorted_, &joining_}) {
            for (const Entry& e : *list) {
                // Parked volumes are no part of the scene's shape.
                if (e.bounds.min.x <= e.bounds.max.x) {
                    spread.Add(e.bounds);
                }
            }
        }
        int widest = axis_;
        for (int axis = 0; axis < 3; ++axis) {
            if (spread.Variance(axis) > spread.Variance(widest)) {
                widest = axis;
            }
        }
        // Twice the spread before switching, so that a scene spread evenly does not flip every
        // step.
        if (widest != axis_ && spread.Variance(widest) > 2.0 * spread.Variance(axis_)) {
            axis_ = widest;
            sorted_.insert(sorted_.end(), joining_.begin(), joining_.end());
            std::sort(sorted_.begin(), sorted_.end(), byStart);
            Renumber(0);
            return;
        }
    }
    for (std::size_t i = 1; i < sorted_.size(); ++i) {
        if (starts_[i] < starts_[i - 1]) {
            const Entry moving = sorted_[i];
            const float start = starts_[i];
            std::size_t j = i;
            do {
                Put(j, sorted_[j - 1]);
                --j;
            } while (j > 0 && start < starts_[j - 1]);
            Put(j, moving);
        }
    }
    if (!joining_.empty()) {
        std::sort(joining_.begin(), joining_.end(), byStart);
        const std::size_t middle = sorted_.size();
        sorted_.insert(sorted_.end(), joining_.begin(), joining_.end());
        const auto first =
            std::upper_bound(sorted_.begin(), sorted_.begin() + middle, sorted_[middle], byStart);
        std::inplace_merge(first, sorted_.begin() + middle, sorted_.end(), byStart);
        Renumber(static_cast<std::size_t>(first - sorted_.begin()));
    }
}

}  // namespace engine
