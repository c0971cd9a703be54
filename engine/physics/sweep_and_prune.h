#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/collider.h"

namespace engine {

class Component;
class GameObject;
class Transform;

// The broadphase: volumes kept sorted by where they start along one axis, so that each volume is
// compared only with those that start before it ends on that axis. The order survives from step
// to step and is repaired by insertion sort, which costs little more than a walk when few
// volumes move; new volumes are sorted apart and merged in. The axis is the one along which the
// volumes spread most (a runner's level is long in z), and changes only when another axis clearly
// wins, since each change re-sorts everything.
//
// Volumes are read from their colliders in the order they joined, which is close to the order
// the objects lie in memory, and written straight to their place in the sorted order, which holds
// only what the sweep reads; on a large level the wait on memory is most of the cost.
class SweepAndPrune {
  public:
    struct Proxy {
        WorldVolume volume;
        Component* collider = nullptr;
        Transform* transform = nullptr;
        GameObject* owner = nullptr;
        ObjectId id = 0;
        // Registration order, which orders the entries raised in one step.
        std::uint64_t sequence = 0;
        // What the volume was placed from, kept by the refresh to skip volumes that did not move.
        ShapeParameters shape;
        std::uint64_t stamp = 0;
        // Whether `volume` holds a real placement (false when new or parked).
        bool placed = false;
        // Where the proxy stands in the sorted order; Unsorted until its first step.
        std::uint32_t slot = Unsorted;
        bool trigger = false;
        bool alive = false;
    };
    static constexpr std::uint32_t Unsorted = 0xFFFFFFFFu;

    enum class Refreshed : std::uint8_t { Kept, Placed, Out };

    // The proxy is the handle Remove takes; it is reused only after the step that drops it.
    std::uint32_t Insert(Component* collider, Transform* transform, GameObject* owner, ObjectId id,
                         std::uint64_t sequence);
    void Remove(std::uint32_t proxy);
    std::size_t Count() const { return count_; }

    // `refresh(Proxy&)` returns Kept when a placed proxy's collider has not changed, Placed when
    // it read the proxy's volume and trigger flag anew, and Out when it takes no part this step. `visit(const Proxy&, const Proxy&)` then hears every pair
    // of different objects, one of them a trigger, whose volumes overlap; each pair once.
    template <class Refresh, class Visit>
    void Step(Refresh&& refresh, Visit&& visit);

    template <class F>
    void ForEachCollider(F&& f) const {
        for (const Proxy& p : proxies_) {
            if (p.alive) {
                f(p.collider);
            }
        }
    }

  private:
    struct Spread {
        double sum[3] = {0, 0, 0};
        double squares[3] = {0, 0, 0};
        std::size_t count = 0;
        void Add(const Bounds& b);
        double Variance(int axis) const;
    };
    struct Sorted {
        Bounds bounds;
        std::uint32_t proxy;
        bool trigger;
        bool removed;
    };

    // Chooses the axis anew when given the spread.
    void Order(const Spread* spread);
    void Renumber(std::size_t from);
    float Start(const Sorted& s) const { return s.bounds.min[axis_]; }

    std::vector<Proxy> proxies_;
    std::vector<Sorted> sorted_;
    // Joined since the last step, not yet in the sorted order.
    std::vector<std::uint32_t> joined_;
    std::vector<std::uint32_t> free_;
    std::size_t count_ = 0;
    bool removedSorted_ = false;
    int axis_ = 0;
    std::uint64_t steps_ = 0;
};

template <class Refresh, class Visit>
void SweepAndPrune::Step(Refresh&& refresh, Visit&& visit) {
    // The spread changes slowly, and measuring it costs as much as placing a box.
    const bool measure = steps_++ % 32 == 0;
    Spread spread;
    for (Proxy& p : proxies_) {
        if (!p.alive) {
            continue;
        }
        Bounds& b = p.volume.bounds;
        const Refreshed refreshed = refresh(p);
        if (refreshed == Refreshed::Kept) {
            if (measure) {
                spread.Add(b);
            }
            continue;
        }
        p.placed = refreshed == Refreshed::Placed &&
                   b.min.x <= b.max.x && b.min.y <= b.max.y && b.min.z <= b.max.z;
        if (!p.placed) {
            // Parked past every end (destroy pending, or not a number), so the sweep never pairs
            // it and the sort stays well defined.
            b = {Vector3(3.0e38f), Vector3(-3.0e38f)};
        } else if (measure) {
            spread.Add(b);
        }
        if (p.slot != Unsorted) {
            sorted_[p.slot].bounds = b;
            sorted_[p.slot].trigger = p.trigger;
        }
    }
    Order(measure ? &spread : nullptr);

    const std::size_t n = sorted_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Sorted& a = sorted_[i];
        const float end = a.bounds.max[axis_];
        for (std::size_t j = i + 1; j < n && Start(sorted_[j]) <= end; ++j) {
            const Sorted& b = sorted_[j];
            if (!(a.trigger || b.trigger) || !a.bounds.Intersects(b.bounds)) {
                continue;
            }
            const Proxy& pa = proxies_[a.proxy];
            const Proxy& pb = proxies_[b.proxy];
            if (pa.owner != pb.owner && pa.volume.Overlaps(pb.volume)) {
                visit(pa, pb);
            }
        }
    }
}

}  // namespace engine
