#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/touching_pairs.h"

namespace engine {

class Component;
class GameObject;
class Transform;

// The broadphase: volumes kept sorted by where they start along one axis, so that the volumes a
// volume may meet lie next to it in that order. A step places anew only the volumes it was told
// about (their transform moved, a field changed, they joined or are being destroyed) and looks
// for the pairs of those alone: a pair of two untouched volumes overlaps exactly as it did. So
// an unchanged volume costs a step nothing beyond its place in the sorted order.
//
// The order survives from step to step; the placed volumes are swapped back into it from where
// they were, which costs the rest of the order nothing, and new volumes are sorted apart and
// merged in. The axis is the one along which the volumes spread most (a runner's level is long
// in z), and changes only when another axis clearly wins, since each change re-sorts everything.
class SweepAndPrune {
  public:
    // What placing a volume finds.
    struct Placed {
        WorldVolume volume;
        bool trigger = false;
        // Destroy pending: it takes no part any more.
        bool gone = false;
        // Searched over the whole way it moved since it was last placed (boxes).
        bool continuous = false;
    };
    struct Proxy {
        WorldVolume volume;
        Component* collider = nullptr;
        Transform* transform = nullptr;
        // Registration order, which orders the entries raised in one step.
        std::uint64_t sequence = 0;
        // The slot of the owning game object.
        std::uint32_t owner = 0;
        std::uint32_t transformSlot = 0;
        // The next volume on the same transform.
        std::uint32_t nextOnTransform = None;
        bool trigger = false;
        bool alive = false;
        bool dirty = false;
        // Its last search covered a sweep; the next step searches from where it is alone.
        bool swept = false;
    };
    static constexpr std::uint32_t None = 0xFFFFFFFFu;

    // The proxy is the handle Remove takes; it is reused only after the step that drops it.
    std::uint32_t Insert(Component* collider, Transform* transform, GameObject* owner,
                         std::uint64_t sequence);
    void Remove(std::uint32_t proxy);
    std::size_t Count() const { return count_; }
    const Proxy& At(std::uint32_t proxy) const { return proxies_[proxy]; }

    // The volumes on the transform with that slot are placed anew at the next step.
    void Moved(std::uint32_t transformSlot);
    // The volume is placed anew at the next step: a field changed, or it is being destroyed.
    void Changed(std::uint32_t proxy);

    // `place(const Component&, const Transform&)` gives a collider's Placed. `began(a, b)` then
    // hears, by proxy, every pair of different objects, one of them a trigger, whose volumes
    // began to overlap; each pair once.
    template <class Place, class Began>
    void Step(Place&& place, Began&& began);

    // Whether the last step left the two volumes overlapping: `a` and `b` with their proxies.
    bool IsTouching(const Component* a, std::uint32_t aProxy, const Component* b,
                    std::uint32_t bProxy) const;
    std::size_t TouchingCount() const { return pairs_.Count(); }

    template <class F>
    void ForEachCollider(F&& f) const {
        for (const Proxy& p : proxies_) {
            if (p.alive) {
                f(p.collider);
            }
        }
    }

  private:
    // A volume's place in the sorted order.
    struct Entry {
        Bounds bounds;
        // The slot of the owning game object, which no other live object holds.
        std::uint32_t owner;
        std::uint32_t proxy : 28;
        std::uint32_t trigger : 1;
        std::uint32_t sphere : 1;
        std::uint32_t removed : 1;
        // The bounds cover a sweep, which only a box's test can follow.
        std::uint32_t swept : 1;
    };
    struct Spread {
        double sum[3] = {0, 0, 0};
        double squares[3] = {0, 0, 0};
        std::size_t count = 0;
        void Add(const Bounds& b);
        double Variance(int axis) const;
    };

    static bool Parked(const Bounds& b) { return !(b.min.x <= b.max.x); }
    // The length along `axis`, rounded to nearest: at most half a step of a double short.
    static double Length(const Bounds& b, int axis) {
        return static_cast<double>(b.max[axis]) - static_cast<double>(b.min[axis]);
    }
    // Raises reach_ to hold a volume of that length. A length below reach_ is short of it by a
    // whole step of a double at least, which covers the rounding; one as long or longer takes
    // reach_ a step beyond it.
    void Reach(double length) {
        if (length >= reach_) {
            reach_ = std::nextafter(length, std::numeric_limits<double>::infinity());
        }
    }
    // Different objects, one a trigger, volumes meeting.
    bool Meet(const Entry& a, const Entry& b) const {
        return (a.trigger || b.trigger) && a.owner != b.owner && a.bounds.Intersects(b.bounds) &&
               (!(a.sphere || b.sphere) || a.swept || b.swept ||
                proxies_[a.proxy].volume.Overlaps(proxies_[b.proxy].volume));
    }
    float Start(const Entry& e) const { return e.bounds.min[axis_]; }
    // Swaps the entries at `at` and the next slot of the sorted order.
    void Swap(std::size_t at) {
        std::swap(sorted_[at], sorted_[at + 1]);
        std::swap(starts_[at], starts_[at + 1]);
        slots_[sorted_[at].proxy] = static_cast<std::uint32_t>(at);
        slots_[sorted_[at + 1].proxy] = static_cast<std::uint32_t>(at + 1);
    }

    template <class Place>
    void PlaceDirty(Place& place);
    // Ends the pairs of the removed volumes and takes them out of the sorted order.
    void DropRemoved();
    // Restores the order after placing moved its volumes' starts.
    void Repair();
    // Chooses the axis anew when `measure` is set.
    void Order(bool measure);
    // Fills starts_ and the slots of sorted_ from `from` on, after sorted_ changed size or order.
    void Renumber(std::size_t from);
    // The pairs of the volume now, against those it had; calls `began` for the new ones.
    template <class Began>
    void Refresh(std::uint32_t proxy, Began& began);

    std::vector<Proxy> proxies_;
    // By proxy, as proxies_: its slot in sorted_, and the last search that found it.
    std::vector<std::uint32_t> slots_;
    std::vector<std::uint64_t> found_;
    std::vector<Entry> sorted_;
    // Where each of sorted_ starts on the axis, apart from the entries for a tighter walk.
    std::vector<float> starts_;
    // The first volume on each transform, by the transform's slot.
    std::vector<std::uint32_t> firstOnTransform_;
    std::vector<std::uint32_t> dirty_;
    // Left the world since the last step.
    std::vector<std::uint32_t> removed_;
    // Joined since the last step, not yet in the sorted order.
    std::vector<std::uint32_t> joined_;
    std::vector<std::uint32_t> free_;
    std::vector<Entry> joining_;
    std::vector<std::uint32_t> meeting_;
    // Searched over a sweep in this step.
    std::vector<std::uint32_t> sweeping_;
    TouchingPairs pairs_;
    std::size_t count_ = 0;
    // Every placed volume is shorter than this on the axis; it may be longer than the longest.
    double reach_ = 0.0;
    std::uint64_t search_ = 0;
    int axis_ = 0;
    std::uint64_t steps_ = 0;
};

template <class Place>
void SweepAndPrune::PlaceDirty(Place& place) {
    for (const std::uint32_t i : dirty_) {
        Proxy& p = proxies_[i];
        if (!p.alive) {
            continue;
        }
        const Placed placed = place(*p.collider, *p.transform);
        // Where it was, for a sweep: only a volume already in the order has been somewhere.
        const Bounds previous = p.volume.bounds;
        const bool wasPlaced = slots_[i] != None && !Parked(previous);
        p.volume = placed.volume;
        p.trigger = placed.trigger;
        Bounds& b = p.volume.bounds;
        Bounds searched = b;
        p.swept = false;
        if (placed.gone || !(b.min.x <= b.max.x && b.min.y <= b.max.y && b.min.z <= b.max.z)) {
            // Parked past every end (gone, or not a number), so that it meets nothing and the
            // sort stays well defined.
            b = {Vector3(3.0e38f), Vector3(-3.0e38f)};
            searched = b;
        } else {
            if (placed.continuous && wasPlaced && !p.volume.IsSphere()) {
                searched = {glm::min(previous.min, b.min), glm::max(previous.max, b.max)};
                p.swept = searched.min != b.min || searched.max != b.max;
                if (p.swept) {
                    sweeping_.push_back(i);
                }
            }
            Reach(Length(searched, axis_));
        }
        if (const std::uint32_t slot = slots_[i]; slot != None) {
            Entry& e = sorted_[slot];
            e.bounds = searched;
            e.trigger = p.trigger;
            e.sphere = p.volume.IsSphere();
            e.swept = p.swept;
            starts_[slot] = Start(e);
        }
    }
}

template <class Began>
void SweepAndPrune::Refresh(std::uint32_t proxy, Began& began) {
    const std::uint32_t slot = slots_[proxy];
    const Entry& e = sorted_[slot];
    const std::uint64_t search = ++search_;
    meeting_.clear();
    if (!Parked(e.bounds)) {
        const auto test = [&](std::size_t j) {
            if (Meet(e, sorted_[j])) {
                const std::uint32_t other = sorted_[j].proxy;
                found_[other] = search;
                meeting_.push_back(other);
            }
        };
        // Those that start before it and may reach it: none is longer than reach_. Adding in
        // double rounds upwards of what it must, so a volume that just reaches it is found.
        const double start = starts_[slot];
        for (std::size_t j = slot; j-- > 0 && static_cast<double>(starts_[j]) + reach_ >= start;) {
            test(j);
        }
        const float end = e.bounds.max[axis_];
        for (std::size_t j = slot + 1; j < sorted_.size() && starts_[j] <= end; ++j) {
            test(j);
        }
    }
    // A pair found again goes on touching; it is unmarked, so that what stays marked is new.
    pairs_.Retain(proxy, [&](std::uint32_t other) {
        if (found_[other] != search) {
            return false;
        }
        found_[other] = 0;
        return true;
    });
    for (const std::uint32_t other : meeting_) {
        if (found_[other] == search) {
            pairs_.Link(proxy, other);
            began(proxy, other);
        }
    }
}

template <class Place, class Began>
void SweepAndPrune::Step(Place&& place, Began&& began) {
    PlaceDirty(place);
    // The spread changes slowly, and measuring it costs as much as placing a box.
    Order(steps_++ % 32 == 0);
    // Every volume is placed before any is searched from, so that the two of a pair that both
    // changed see each other where they are now, and the first to search finds the pair.
    for (const std::uint32_t i : dirty_) {
        Proxy& p = proxies_[i];
        p.dirty = false;
        if (p.alive) {
            Refresh(i, began);
        }
    }
    dirty_.clear();
    // A sweep is one step's: the next places the volume where it is, which ends the pairs it met
    // only on the way.
    for (const std::uint32_t i : sweeping_) {
        if (proxies_[i].swept && proxies_[i].alive) {
            Changed(i);
        }
    }
    sweeping_.clear();
}

}  // namespace engine
