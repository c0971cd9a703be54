#include "engine/physics/physics_world.h"

#include <algorithm>
#include <tuple>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/world_placement.h"

namespace engine {

PhysicsWorld::~PhysicsWorld() {
    // Whatever outlives the world must not call back into it.
    volumes3d_.ForEachCollider([](Component* c) { static_cast<Collider*>(c)->world_ = nullptr; });
    volumes2d_.ForEachCollider([](Component* c) { static_cast<Collider2D*>(c)->world_ = nullptr; });
    for (Rigidbody* body : bodies_) {
        body->world_ = nullptr;
    }
}

bool PhysicsWorld::PlacedWithAnAncestor(const Transform& t) const {
    for (const Transform* above = t.parent(); above != nullptr; above = above->parent()) {
        if (moved_.Contains(above)) {
            return true;
        }
    }
    return false;
}

void PhysicsWorld::PlaceMoved() {
    for (const Transform* t : moved_.Items()) {
        // A parent that moves with its children (a runner pushing its stack) lists them all, and
        // its walk places them: one walk for the lot, which visits only where volumes are.
        if (t->moveWatchers() == 0 || PlacedWithAnAncestor(*t)) {
            continue;
        }
        subtree_.assign(1, t);
        for (std::size_t i = 0; i < subtree_.size(); ++i) {
            const Transform* node = subtree_[i];
            volumes3d_.Moved(node->Slot());
            volumes2d_.Moved(node->Slot());
            if (node->moveWatchersBelow() == 0) {
                continue;
            }
            for (int child = 0; child < node->childCount(); ++child) {
                if (const Transform* below = node->GetChild(child); below->moveWatchers() > 0) {
                    subtree_.push_back(below);
                }
            }
        }
    }
    moved_.Clear();
}

void PhysicsWorld::Add(Collider* c) {
    if (c->world_ != nullptr) {
        return;
    }
    c->world_ = this;
    c->proxy_ = volumes3d_.Insert(c, c->transform(), c->gameObject(), nextSequence_++);
    c->transform()->AddMoveWatcher();
}

void PhysicsWorld::Remove(Collider* c) {
    if (c->world_ != this) {
        return;
    }
    c->transform()->RemoveMoveWatcher();
    Drop(c);
}

void PhysicsWorld::Drop(Collider* c) {
    volumes3d_.Remove(c->proxy_);
    c->world_ = nullptr;
}

void PhysicsWorld::Add(Collider2D* c) {
    if (c->world_ != nullptr) {
        return;
    }
    c->world_ = this;
    c->proxy_ = volumes2d_.Insert(c, c->transform(), c->gameObject(), nextSequence_++);
    c->transform()->AddMoveWatcher();
}

void PhysicsWorld::Remove(Collider2D* c) {
    if (c->world_ != this) {
        return;
    }
    c->transform()->RemoveMoveWatcher();
    Drop(c);
}

void PhysicsWorld::Drop(Collider2D* c) {
    volumes2d_.Remove(c->proxy_);
    c->world_ = nullptr;
}

void PhysicsWorld::Changed(Collider* c) {
    if (c->world_ == this) {
        volumes3d_.Changed(c->proxy_);
    }
}

void PhysicsWorld::Changed(Collider2D* c) {
    if (c->world_ == this) {
        volumes2d_.Changed(c->proxy_);
    }
}

void PhysicsWorld::Add(Rigidbody* body) {
    if (body->world_ != nullptr) {
        return;
    }
    body->world_ = this;
    body->index_ = bodies_.size();
    bodies_.push_back(body);
}

void PhysicsWorld::Remove(Rigidbody* body) {
    if (body->world_ != this) {
        return;
    }
    // The last body fills the gap, which avoids shifting but changes the order: removing A from
    // [A, B, C] leaves [C, B], with C at index 0. If the body is itself the last, it is written
    // onto itself and then popped.
    Rigidbody* last = bodies_.back();
    bodies_[body->index_] = last;
    last->index_ = body->index_;
    bodies_.pop_back();
    body->world_ = nullptr;
}

bool PhysicsWorld::IsTouching(const Component& a, const Component& b) const {
    const auto* a3 = a.As<Collider>();
    const auto* b3 = b.As<Collider>();
    if (a3 != nullptr && b3 != nullptr) {
        return volumes3d_.IsTouching(a3, a3->proxy_, b3, b3->proxy_);
    }
    const auto* a2 = a.As<Collider2D>();
    const auto* b2 = b.As<Collider2D>();
    return a2 != nullptr && b2 != nullptr && volumes2d_.IsTouching(a2, a2->proxy_, b2, b2->proxy_);
}

void PhysicsWorld::Integrate(float dt) {
    const Vector3 gravity(0.0f, Rigidbody::Gravity, 0.0f);
    for (Rigidbody* body : bodies_) {
        if (body->isKinematic || body->IsDestroyPending()) {
            continue;
        }
        if (body->useGravity) {
            // Velocity changes before the move uses it: from rest with dt 0.1 it becomes -0.981,
            // and the body drops 0.0981 in this same step.
            body->velocity += gravity * dt;
        }
        Transform* t = body->transform();
        t->SetPosition(t->position() + body->velocity * dt);
    }
}

std::vector<TriggerContact> PhysicsWorld::Step(float dt) {
    // Bodies move first, so that what they reach this step enters this step.
    Integrate(dt);
    PlaceMoved();

    struct Began {
        std::uint64_t first;
        std::uint64_t second;
        Component* a;
        Component* b;
        bool is2D;
    };
    std::vector<Began> began;
    // Builds the listener for one sweep. It refers to began and the sweep, so it must not outlive
    // this call; it only records pairs, putting the volume with the lower sequence first.
    const auto hear = [&began](const SweepAndPrune& volumes, bool is2D) {
        return [&began, &volumes, is2D](std::uint32_t x, std::uint32_t y) {
            const SweepAndPrune::Proxy& p = volumes.At(x);
            const SweepAndPrune::Proxy& q = volumes.At(y);
            const bool pFirst = p.sequence < q.sequence;
            const SweepAndPrune::Proxy& a = pFirst ? p : q;
            const SweepAndPrune::Proxy& b = pFirst ? q : p;
            began.push_back({a.sequence, b.sequence, a.collider, b.collider, is2D});
        };
    };
    volumes3d_.Step(
        [](const Component& component, const Transform& t) {
            // The cast holds because only Add(Collider*) inserts into this sweep.
            const auto& c = static_cast<const Collider&>(component);
            if (c.IsDestroyPending()) {
                return SweepAndPrune::Placed{{}, false, true};
            }
            return SweepAndPrune::Placed{c.ShapeAt(WorldPlacement::Of(t)), c.isTrigger(), false,
                                         c.continuous()};
        },
        hear(volumes3d_, false));
    volumes2d_.Step(
        [](const Component& component, const Transform& t) {
            const auto& c = static_cast<const Collider2D&>(component);
            if (c.IsDestroyPending()) {
                return SweepAndPrune::Placed{{}, false, true};
            }
            const Vector4 r = c.RectAt(WorldPlacement::Of(t));
            WorldVolume v;
            // Both z ends are 0, so z never keeps two rectangles apart, and the radius left at -1
            // makes their bounds decide the overlap.
            v.bounds = {Vector3(r.x, r.y, 0.0f), Vector3(r.z, r.w, 0.0f)};
            return SweepAndPrune::Placed{v, c.isTrigger(), false};
        },
        hear(volumes2d_, true));

    // False sorts before true, so (true, 1, 2), (false, 3, 5), (false, 3, 4) come out as (false,
    // 3, 4), (false, 3, 5), (true, 1, 2), whatever order the sweeps reported them in.
    std::sort(began.begin(), began.end(), [](const Began& l, const Began& r) {
        return std::tie(l.is2D, l.first, l.second) < std::tie(r.is2D, r.first, r.second);
    });
    std::vector<TriggerContact> contacts;
    contacts.reserve(began.size());
    for (const Began& b : began) {
        contacts.push_back({Ref<Component>(b.a), Ref<Component>(b.b), b.is2D});
    }
    return contacts;
}

}  // namespace engine
