#include "engine/physics/physics_world.h"

#include <algorithm>
#include <tuple>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/world_placement.h"

namespace engine {

namespace {

// Most volumes of a level never move: reading their stamps and fields is much cheaper than
// placing them through their transform chains and writing them back to the sorted order.
template <class C, class Place>
SweepAndPrune::Refreshed RefreshProxy(SweepAndPrune::Proxy& e, Place&& place) {
    const auto& c = *static_cast<const C*>(e.collider);
    if (c.IsDestroyPending()) {
        return SweepAndPrune::Refreshed::Out;
    }
    const std::uint64_t stamp = e.transform->ChainStamp();
    const ShapeParameters shape = c.Parameters();
    if (e.placed && stamp == e.stamp && shape == e.shape && c.isTrigger == e.trigger) {
        return SweepAndPrune::Refreshed::Kept;
    }
    e.stamp = stamp;
    e.shape = shape;
    e.trigger = c.isTrigger;
    e.volume = place(c, WorldPlacement::Of(*e.transform));
    return SweepAndPrune::Refreshed::Placed;
}

}  // namespace

PhysicsWorld::~PhysicsWorld() {
    // Whatever outlives the world must not call back into it.
    volumes3d_.ForEachCollider([](Component* c) { static_cast<Collider*>(c)->world_ = nullptr; });
    volumes2d_.ForEachCollider([](Component* c) { static_cast<Collider2D*>(c)->world_ = nullptr; });
    for (Rigidbody* body : bodies_) {
        body->world_ = nullptr;
    }
}

void PhysicsWorld::Add(Collider* c) {
    if (c->world_ != nullptr) {
        return;
    }
    c->world_ = this;
    c->proxy_ =
        volumes3d_.Insert(c, c->transform(), c->gameObject(), c->GetInstanceID(), nextSequence_++);
}

void PhysicsWorld::Remove(Collider* c) {
    if (c->world_ != this) {
        return;
    }
    volumes3d_.Remove(c->proxy_);
    c->world_ = nullptr;
    removed_.push_back(c->GetInstanceID());
}

void PhysicsWorld::Add(Collider2D* c) {
    if (c->world_ != nullptr) {
        return;
    }
    c->world_ = this;
    c->proxy_ =
        volumes2d_.Insert(c, c->transform(), c->gameObject(), c->GetInstanceID(), nextSequence_++);
}

void PhysicsWorld::Remove(Collider2D* c) {
    if (c->world_ != this) {
        return;
    }
    volumes2d_.Remove(c->proxy_);
    c->world_ = nullptr;
    removed_.push_back(c->GetInstanceID());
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
    Rigidbody* last = bodies_.back();
    bodies_[body->index_] = last;
    last->index_ = body->index_;
    bodies_.pop_back();
    body->world_ = nullptr;
}

bool PhysicsWorld::IsTouching(const Component& a, const Component& b) const {
    return touching_.count(std::minmax(a.GetInstanceID(), b.GetInstanceID())) != 0;
}

void PhysicsWorld::Integrate(float dt) {
    const Vector3 gravity(0.0f, Rigidbody::Gravity, 0.0f);
    for (Rigidbody* body : bodies_) {
        if (body->isKinematic || body->IsDestroyPending()) {
            continue;
        }
        if (body->useGravity) {
            body->velocity += gravity * dt;
        }
        Transform* t = body->transform();
        t->SetPosition(t->position() + body->velocity * dt);
    }
}

void PhysicsWorld::ForgetRemoved() {
    if (removed_.empty()) {
        return;
    }
    std::sort(removed_.begin(), removed_.end());
    const auto gone = [this](ObjectId id) {
        return std::binary_search(removed_.begin(), removed_.end(), id);
    };
    for (auto it = touching_.begin(); it != touching_.end();) {
        it = gone(it->first.first) || gone(it->first.second) ? touching_.erase(it) : std::next(it);
    }
    removed_.clear();
}

std::vector<TriggerContact> PhysicsWorld::Step(float dt) {
    ++steps_;
    // Bodies move first, so that what they reach this step enters this step.
    Integrate(dt);
    ForgetRemoved();

    struct Began {
        std::uint64_t first;
        std::uint64_t second;
        Component* a;
        Component* b;
        bool is2D;
    };
    std::vector<Began> began;
    std::size_t seen = 0;
    const auto visitor = [&](bool is2D) {
        return [&, is2D](const SweepAndPrune::Proxy& x, const SweepAndPrune::Proxy& y) {
            ++seen;
            const auto [it, inserted] = touching_.try_emplace(std::minmax(x.id, y.id), steps_);
            if (!inserted) {
                it->second = steps_;
                return;
            }
            const bool xFirst = x.sequence < y.sequence;
            const SweepAndPrune::Proxy& a = xFirst ? x : y;
            const SweepAndPrune::Proxy& b = xFirst ? y : x;
            began.push_back({a.sequence, b.sequence, a.collider, b.collider, is2D});
        };
    };

    volumes3d_.Step(
        [](SweepAndPrune::Proxy& e) {
            return RefreshProxy<Collider>(e, [](const Collider& c, const WorldPlacement& p) {
                return c.ShapeAt(p);
            });
        },
        visitor(false));
    volumes2d_.Step(
        [](SweepAndPrune::Proxy& e) {
            return RefreshProxy<Collider2D>(e, [](const Collider2D& c, const WorldPlacement& p) {
                const Vector4 r = c.RectAt(p);
                WorldVolume v;
                v.bounds = {Vector3(r.x, r.y, 0.0f), Vector3(r.z, r.w, 0.0f)};
                return v;
            });
        },
        visitor(true));

    if (seen < touching_.size()) {
        for (auto it = touching_.begin(); it != touching_.end();) {
            it = it->second != steps_ ? touching_.erase(it) : std::next(it);
        }
    }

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
