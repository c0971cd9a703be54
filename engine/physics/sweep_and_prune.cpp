#include "engine/physics/sweep_and_prune.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace engine {

std::uint32_t SweepAndPrune::Insert(Component* collider, Transform* transform, GameObject* owner,
                                    std::uint64_t sequence) {
    std::uint32_t proxy;
    if (!free_.empty()) {
        proxy = free_.back();
        free_.pop_back();
    } else {
        proxy = static_cast<std::uint32_t>(proxies_.size());
        proxies_.emplace_back();
        slots_.push_back(None);
        found_.push_back(0);
        pairs_.Grow(proxies_.size());
    }
    Proxy& p = proxies_[proxy];
    p = Proxy{};
    p.collider = collider;
    p.transform = transform;
    p.sequence = sequence;
    p.owner = owner->Slot();
    p.transformSlot = transform->Slot();
    p.alive = true;
    slots_[proxy] = None;
    if (p.transformSlot >= firstOnTransform_.size()) {
        firstOnTransform_.resize(p.transformSlot + 1, None);
    }
    p.nextOnTransform = firstOnTransform_[p.transformSlot];
    firstOnTransform_[p.transformSlot] = proxy;
    joined_.push_back(proxy);
    Changed(proxy);
    ++count_;
    return proxy;
}

void SweepAndPrune::Remove(std::uint32_t proxy) {
    // The proxy keeps its place and its pairs until the next step drops them: removal happens in
    // the middle of frames and must cost nothing there.
    Proxy& p = proxies_[proxy];
    p.alive = false;
    std::uint32_t* link = &firstOnTransform_[p.transformSlot];
    while (*link != proxy) {
        link = &proxies_[*link].nextOnTransform;
    }
    *link = p.nextOnTransform;
    if (slots_[proxy] != None) {
        removed_.push_back(proxy);
    }
    --count_;
}

void SweepAndPrune::Moved(std::uint32_t transformSlot) {
    if (transformSlot >= firstOnTransform_.size()) {
        return;
    }
    for (std::uint32_t p = firstOnTransform_[transformSlot]; p != None;
         p = proxies_[p].nextOnTransform) {
        Changed(p);
    }
}

void SweepAndPrune::Changed(std::uint32_t proxy) {
    Proxy& p = proxies_[proxy];
    if (!p.dirty) {
        p.dirty = true;
        dirty_.push_back(proxy);
    }
}

bool SweepAndPrune::IsTouching(const Component* a, std::uint32_t aProxy, const Component* b,
                               std::uint32_t bProxy) const {
    // A removed volume keeps its pairs until the next step; once that step has dropped its proxy,
    // the proxy holds nothing or another collider.
    const auto holds = [this](const Component* c, std::uint32_t proxy) {
        return proxy < proxies_.size() && proxies_[proxy].collider == c;
    };
    return holds(a, aProxy) && holds(b, bProxy) && pairs_.Has(aProxy, bProxy);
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
    starts_.resize(sorted_.size());
    for (std::size_t i = from; i < sorted_.size(); ++i) {
        starts_[i] = Start(sorted_[i]);
        slots_[sorted_[i].proxy] = static_cast<std::uint32_t>(i);
    }
}

void SweepAndPrune::DropRemoved() {
    if (removed_.empty()) {
        return;
    }
    std::size_t first = sorted_.size();
    for (const std::uint32_t proxy : removed_) {
        pairs_.Clear(proxy);
        const std::uint32_t slot = slots_[proxy];
        sorted_[slot].removed = true;
        first = std::min<std::size_t>(first, slot);
        slots_[proxy] = None;
        // Free from now on: nothing refers to it any more.
        free_.push_back(proxy);
    }
    removed_.clear();
    std::size_t kept = first;
    for (std::size_t i = first; i < sorted_.size(); ++i) {
        if (!sorted_[i].removed) {
            sorted_[kept++] = sorted_[i];
        }
    }
    sorted_.resize(kept);
    Renumber(first);
}

void SweepAndPrune::Repair() {
    // Only placed volumes changed their start, and the others keep their order among themselves,
    // so the order holds once no placed volume is out of order with a neighbour. Each swap
    // undoes one inversion, so the passes end; a pass may leave one volume stopped at another
    // that has not moved yet, which the next pass finds.
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (const std::uint32_t proxy : dirty_) {
            std::size_t slot = slots_[proxy];
            if (slot == None) {
                continue;
            }
            for (; slot > 0 && starts_[slot] < starts_[slot - 1]; --slot) {
                Swap(slot - 1);
                swapped = true;
            }
            for (; slot + 1 < sorted_.size() && starts_[slot + 1] < starts_[slot]; ++slot) {
                Swap(slot);
                swapped = true;
            }
        }
    }
}

void SweepAndPrune::Order(bool measure) {
    DropRemoved();
    joining_.clear();
    for (const std::uint32_t proxy : joined_) {
        const Proxy& p = proxies_[proxy];
        if (p.alive) {
            Entry e{p.volume.bounds, p.owner, proxy, p.trigger, p.volume.IsSphere(), 0, 0};
            joining_.push_back(e);
        } else {
            free_.push_back(proxy);
        }
    }
    joined_.clear();

    const auto byStart = [this](const Entry& a, const Entry& b) { return Start(a) < Start(b); };
    if (measure) {
        Spread spread;
        double lengths[3] = {0.0, 0.0, 0.0};
        for (const std::vector<Entry>* list : {&sorted_, &joining_}) {
            for (const Entry& e : *list) {
                // Parked volumes are no part of the scene's shape.
                if (!Parked(e.bounds)) {
                    spread.Add(e.bounds);
                    for (int axis = 0; axis < 3; ++axis) {
                        lengths[axis] = std::max(lengths[axis], Length(e.bounds, axis));
                    }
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
        const bool turn = widest != axis_ && spread.Variance(widest) > 2.0 * spread.Variance(axis_);
        if (turn) {
            axis_ = widest;
        }
        // Measured anew, so that the search shrinks again once a long volume has gone.
        reach_ = 0.0;
        Reach(lengths[axis_]);
        if (turn) {
            sorted_.insert(sorted_.end(), joining_.begin(), joining_.end());
            std::sort(sorted_.begin(), sorted_.end(), byStart);
            Renumber(0);
            return;
        }
    }
    Repair();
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
