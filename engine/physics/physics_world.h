#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/transform_change_list.h"
#include "engine/physics/sweep_and_prune.h"

namespace engine {

class Collider;
class Collider2D;
class Component;
class Rigidbody;
class Transform;

struct TriggerContact {
    Ref<Component> a;
    Ref<Component> b;
    bool is2D;
};

// Rigid bodies and overlap detection between enabled volumes of active objects. Step moves the
// bodies, then collects the pairs that began to overlap since the last step; the engine raises
// their trigger entries after the step, so a handler that moves or destroys volumes cannot
// disturb the walk. A pair enters again only after it has been apart for a step, or after one of
// its volumes left the world (disabled, deactivated, destroyed) and came back.
class PhysicsWorld {
  public:
    // The world steps places anew what `moved` lists, and takes the list each step.
    explicit PhysicsWorld(TransformChangeList& moved) : moved_(moved) {}
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Add(Collider* collider);
    void Remove(Collider* collider);
    void Add(Collider2D* collider);
    void Remove(Collider2D* collider);
    void Add(Rigidbody* body);
    void Remove(Rigidbody* body);

    // The new overlaps in a stable order: 3D before 2D, then by the order the volumes joined the
    // world, the earlier one as `a`.
    std::vector<TriggerContact> Step(float dt);

    std::size_t ColliderCount() const { return volumes3d_.Count() + volumes2d_.Count(); }
    std::size_t BodyCount() const { return bodies_.size(); }
    // Whether the last step found the two volumes overlapping (and able to raise entries).
    bool IsTouching(const Component& a, const Component& b) const;
    std::size_t TouchingCount() const {
        return volumes3d_.TouchingCount() + volumes2d_.TouchingCount();
    }

  private:
    friend class Collider;
    friend class Collider2D;

    // A volume's fields changed: the next step places it anew.
    void Changed(Collider* collider);
    void Changed(Collider2D* collider);
    // Out of the world without a word to its transform, which may already be gone: a volume
    // freed without its disable call.
    void Drop(Collider* collider);
    void Drop(Collider2D* collider);
    // The volumes on each listed transform and everything under it are placed anew.
    void PlaceMoved();
    // A transform above `t` is listed too, and placing its subtree places t's.
    bool PlacedWithAnAncestor(const Transform& t) const;
    void Integrate(float dt);

    SweepAndPrune volumes3d_;
    SweepAndPrune volumes2d_;
    std::vector<Rigidbody*> bodies_;
    TransformChangeList& moved_;
    std::vector<const Transform*> subtree_;
    std::uint64_t nextSequence_ = 1;
};

}  // namespace engine
