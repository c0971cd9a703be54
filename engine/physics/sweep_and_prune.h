#pragma once

#include <cstdint>
#include <limits>
#include <span>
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
// On a large level the wait on memory is most of the cost, so a volume that did not change costs
// one read of its collider's own fields and its place in the sorted order, which holds all the
// sweep reads of a pair until the pair really overlaps. Volumes are placed anew only when told
// their transform (or one above it) moved, or when those fields differ from what they were placed
// from. The fields are read in the order the volumes joined, which is close to the order the
// objects lie in memory.
class SweepAndPrune {
  public:
    // What a volume was placed from, besides its transforms.
    struct Facts {
        ShapeParameters shape;
        bool trigger = false;
        // Destroy pending: it takes no part any more.
        bool gone = false;
        bool operator==(const Facts&) const = default;
    };
    // Reads a collider's facts; chosen per collider type when it joins, so that the check every
    // step neither waits on the collider's type nor calls through it.
    using Read = Facts (*)(const Component&);
    struct Proxy {
        WorldVolume volume;
        Component* collider = nullptr;
        Transform* transform = nullptr;
        ObjectId id = 0;
        // Registration order, which orders the entries raised in one step.
        std::uint64_t sequence = 0;
        // The slot of the owning game object.
        std::uint32_t owner = 0;
        std::uint32_t transformSlot = 0;
        // The next volume on the same transform.
        std::uint32_t nextOnTransform = None;
        bool alive = false;
        bool dirty = false;
    };
    // A volume's place in the sorted order.
    struct Entry {
        Bounds bounds;
        ObjectId id;
        // The slot of the owning game object, which no other live object holds.
        std::uint32_t owner;
        std::uint32_t proxy : 29;
        std::uint32_t trigger : 1;
        std::uint32_t sphere : 1;
        std::uint32_t removed : 1;
    };
    static constexpr std::uint32_t None = 0xFFFFFFFFu;
    struct Meeting {
        const Entry* a;
        const Entry* b;
    };

    // The proxy is the handle Remove takes; it is reused only after the step that drops it.
    std::uint32_t Insert(Component* collider, Read read, Transform* transform, GameObject* owner,
                         ObjectId id, std::uint64_t sequence);
    void Remove(std::uint32_t proxy);
    std::size_t Count() const { return count_; }
    const Proxy& At(std::uint32_t proxy) const { return proxies_[proxy]; }

    // The volumes on the transform with that slot are placed anew at the next step.
    void Moved(std::uint32_t transformSlot);

    // `place(const Component&, const Transform&)` gives a collider's WorldVolume.
    // `visit(std::span<const Meeting>)` then hears, a few at a time, every pair of different
    // objects, one of them a trigger, whose volumes overlap; each pair once.
    template <class Place, class Visit>
    void Step(Place&& place, Visit&& visit);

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
    // What a placed volume was placed from, next to its collider, for the check every step.
    struct Watch {
        // Null while the volume waits for its first placement, and once it is gone.
        const Component* collider = nullptr;
        Read read = nullptr;
        Facts facts;
    };

    void MarkDirty(std::uint32_t proxy);
    template <class Place>
    void PlaceDirty(Place& place);
    // Chooses the axis anew when `measure` is set.
    void Order(bool measure);
    // Fills starts_ and the slots of sorted_ from `from` on, after sorted_ changed size or order.
    void Renumber(std::size_t from);

    struct Candidate {
        std::uint32_t a;
        std::uint32_t b;
    };
    static void Prefetch(const Component* collider) {
        const auto* at = reinterpret_cast<const char*>(collider);
        __builtin_prefetch(at + 48);
        __builtin_prefetch(at + 96);
    }
    static constexpr std::uint32_t PrefetchAhead = 16;
    // Candidates tested at a time.
    static constexpr std::size_t Chunk = 256;
    // How many of the following volumes each volume is compared with before asking whether it
    // reaches further: most reach fewer.
    static constexpr std::size_t Ahead = 4;
    // Different objects, one a trigger, bounds meeting; tested without a branch.
    static bool Meet(const Entry& a, const Entry& b) {
        const Bounds& p = a.bounds;
        const Bounds& q = b.bounds;
        return ((a.trigger | b.trigger) != 0) & (a.owner != b.owner) & (p.min.x <= q.max.x) &
               (p.max.x >= q.min.x) & (p.min.y <= q.max.y) & (p.max.y >= q.min.y) &
               (p.min.z <= q.max.z) & (p.max.z >= q.min.z);
    }
    float Start(const Entry& e) const { return e.bounds.min[axis_]; }
    // Puts `e` at `at` of the sorted order.
    void Put(std::size_t at, const Entry& e) {
        sorted_[at] = e;
        starts_[at] = Start(e);
        slots_[e.proxy] = static_cast<std::uint32_t>(at);
    }

    std::vector<Proxy> proxies_;
    // By proxy, as proxies_.
    std::vector<Watch> watches_;
    std::vector<std::uint32_t> slots_;
    std::vector<Entry> sorted_;
    // Where each of sorted_ starts on the axis, then Ahead not-a-numbers, which reach nothing.
    std::vector<float> starts_ = std::vector<float>(Ahead, std::numeric_limits<float>::quiet_NaN());
    std::vector<Candidate> candidates_ = std::vector<Candidate>(Chunk + Ahead);
    std::vector<Meeting> meetings_;
    // The first volume on each transform, by the transform's slot.
    std::vector<std::uint32_t> firstOnTransform_;
    std::vector<std::uint32_t> dirty_;
    // Joined since the last step, not yet in the sorted order.
    std::vector<std::uint32_t> joined_;
    std::vector<std::uint32_t> free_;
    std::vector<Entry> joining_;
    std::size_t count_ = 0;
    bool removedSorted_ = false;
    int axis_ = 0;
    std::uint64_t steps_ = 0;
};

template <class Place>
void SweepAndPrune::PlaceDirty(Place& place) {
    for (std::size_t k = 0; k < dirty_.size(); ++k) {
        if (k + PrefetchAhead < dirty_.size()) {
            const std::uint32_t ahead = dirty_[k + PrefetchAhead];
            Prefetch(proxies_[ahead].collider);
            __builtin_prefetch(&watches_[ahead]);
            __builtin_prefetch(&slots_[ahead]);
        }
        const std::uint32_t i = dirty_[k];
        Proxy& p = proxies_[i];
        p.dirty = false;
        if (!p.alive) {
            continue;
        }
        Watch& w = watches_[i];
        w.facts = w.read(*p.collider);
        w.collider = w.facts.gone ? nullptr : p.collider;
        if (!w.facts.gone) {
            p.volume = place(*p.collider, *p.transform);
        }
        Bounds& b = p.volume.bounds;
        if (w.facts.gone || !(b.min.x <= b.max.x && b.min.y <= b.max.y && b.min.z <= b.max.z)) {
            // Parked past every end (gone, or not a number), so the sweep never pairs it and the
            // sort stays well defined.
            b = {Vector3(3.0e38f), Vector3(-3.0e38f)};
        }
        if (const std::uint32_t slot = slots_[i]; slot != None) {
            Entry& e = sorted_[slot];
            e.bounds = b;
            e.trigger = w.facts.trigger;
            e.sphere = p.volume.IsSphere();
            starts_[slot] = Start(e);
        }
    }
    dirty_.clear();
}

template <class Place, class Visit>
void SweepAndPrune::Step(Place&& place, Visit&& visit) {
    // Moved and new volumes first, while what placing them reads is still near from moving them.
    PlaceDirty(place);
    // The fields are public and edited in place, so they are compared for every volume. The
    // colliders lie apart in memory; asking for those a little ahead overlaps the waits.
    for (std::uint32_t i = 0; i < watches_.size(); ++i) {
        if (i + PrefetchAhead < watches_.size()) {
            Prefetch(watches_[i + PrefetchAhead].collider);
        }
        const Watch& w = watches_[i];
        if (w.collider != nullptr && !(w.read(*w.collider) == w.facts)) {
            MarkDirty(i);
        }
    }
    PlaceDirty(place);
    // The spread changes slowly, and measuring it costs as much as placing a box.
    Order(steps_++ % 32 == 0);

    // Whether a volume overlaps the next ones is as good as random, and on a large level a
    // mispredicted branch costs more than the test; so candidates are gathered and tested without
    // branching, a chunk at a time, and only the pairs that meet are branched on.
    const std::size_t n = sorted_.size();
    std::size_t count = 0;
    const auto flush = [&] {
        std::size_t hits = 0;
        for (std::size_t k = 0; k < count; ++k) {
            const Candidate c = candidates_[k];
            candidates_[hits] = c;
            hits += Meet(sorted_[c.a], sorted_[c.b]);
        }
        meetings_.clear();
        for (std::size_t k = 0; k < hits; ++k) {
            const Entry& a = sorted_[candidates_[k].a];
            const Entry& b = sorted_[candidates_[k].b];
            if (!(a.sphere || b.sphere) ||
                proxies_[a.proxy].volume.Overlaps(proxies_[b.proxy].volume)) {
                meetings_.push_back({&a, &b});
            }
        }
        visit(std::span<const Meeting>(meetings_));
        count = 0;
    };
    for (std::size_t i = 0; i < n; ++i) {
        const float end = sorted_[i].bounds.max[axis_];
        const float* next = &starts_[i + 1];
        std::size_t reach = 0;
        for (std::size_t k = 0; k < Ahead; ++k) {
            reach += next[k] <= end;
        }
        const auto a = static_cast<std::uint32_t>(i);
        for (std::uint32_t k = 0; k < Ahead; ++k) {
            candidates_[count + k] = {a, a + 1 + k};
        }
        count += reach;
        if (reach == Ahead) {
            for (std::size_t j = i + 1 + Ahead; j < n && starts_[j] <= end; ++j) {
                if (count == candidates_.size()) {
                    flush();
                }
                candidates_[count++] = {a, static_cast<std::uint32_t>(j)};
            }
        }
        if (count >= Chunk) {
            flush();
        }
    }
    flush();
}

}  // namespace engine
