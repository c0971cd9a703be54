#include "engine/physics/physics_world.h"

#include <algorithm>
#include <span>
#include <tuple>
#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/world_placement.h"

namespace engine {

namespace {

template <class C>
SweepAndPrune::Facts FactsOf(const Component& component) {
    const auto& c = static_cast<const C&>(component);
    return {c.Parameters(), c.isTrigger, c.IsDestroyPending()};
}

// The engine's own shapes are final, so their facts are read without a call through the type.
SweepAndPrune::Read ReaderOf(const Collider& c) {
    if (typeid(c) == typeid(BoxCollider)) {
        return FactsOf<BoxCollider>;
    }
    if (typeid(c) == typeid(SphereCollider)) {
        return FactsOf<SphereCollider>;
    }
    return FactsOf<Collider>;
}

SweepAndPrune::Read ReaderOf(const Collider2D& c) {
    if (typeid(c) == typeid(BoxCollider2D)) {
        return FactsOf<BoxCollider2D>;
    }
    return FactsOf<Collider2D>;
}

}  // namespace

PhysicsWorld::~PhysicsWorld() {
    // Whatever outlives the world must not call back into it.
    volumes3d_.ForEachCollider([](Component* c) { static_cast<Collider*>(c)->world_ = nullptr; });
    volumes2d_.ForEachCollider([](Component* c) { static_cast<Collider2D*>(c)->world_ = nullptr; });
    for (Rigidbody* body : bodies_) {
        body->world_ = nullptr;
    }
    for (Transform* t : moved_) {
        t->listedIn_ = nullptr;
    }
}

void PhysicsWorld::Moved(Transform* t) {
    t->listedIn_ = this;
    t->listedAt_ = moved_.size();
    moved_.push_back(t);
}

void PhysicsWorld::Unlist(Transform* t) {
    Transform* last = moved_.back();
    moved_[t->listedAt_] = last;
    last->listedAt_ = t->listedAt_;
    moved_.pop_back();
    t->listedIn_ = nullptr;
}

void PhysicsWorld::PlaceMoved() {
    for (Transform* t : moved_) {
        t->listedIn_ = nullptr;
        subtree_.assign(1, t);
        for (std::size_t i = 0; i < subtree_.size(); ++i) {
            const Transform* node = subtree_[i];
            volumes3d_.Moved(node->Slot());
            volumes2d_.Moved(node->Slot());
            for (int child = 0; child < node->childCount(); ++child) {
                subtree_.push_back(node->GetChild(child));
            }
        }
    }
    moved_.clear();
}

void PhysicsWorld::Add(Collider* c) {
    if (c->world_ != nullptr) {
        return;
    }
    c->world_ = this;
    c->proxy_ = volumes3d_.Insert(c, ReaderOf(*c), c->transform(), c->gameObject(),
                                  c->GetInstanceID(), nextSequence_++);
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
    c->proxy_ = volumes2d_.Insert(c, ReaderOf(*c), c->transform(), c->gameObject(),
                                  c->GetInstanceID(), nextSequence_++);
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
    const ObjectId x = a.GetInstanceID();
    const ObjectId y = b.GetInstanceID();
    return touching_.Contains(std::min(x, y), std::max(x, y));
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
    touching_.EraseIf([&](const PairSet::Pair& p) { return gone(p.first) || gone(p.second); });
    removed_.clear();
}

std::vector<TriggerContact> PhysicsWorld::Step(float dt) {
    ++steps_;
    // Bodies move first, so that what they reach this step enters this step.
    Integrate(dt);
    PlaceMoved();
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
    const auto visitor = [&](const SweepAndPrune& volumes, bool is2D) {
        return [&, is2D](std::span<const SweepAndPrune::Meeting> meetings) {
            // Most pairs went on touching; their cells are far apart in a large level's table.
            for (const SweepAndPrune::Meeting& m : meetings) {
                touching_.Prefetch(std::min(m.a->id, m.b->id), std::max(m.a->id, m.b->id));
            }
            for (const SweepAndPrune::Meeting& m : meetings) {
                ++seen;
                if (!touching_.See(std::min(m.a->id, m.b->id), std::max(m.a->id, m.b->id),
                                   steps_)) {
                    continue;
                }
                const SweepAndPrune::Proxy& x = volumes.At(m.a->proxy);
                const SweepAndPrune::Proxy& y = volumes.At(m.b->proxy);
                const bool xFirst = x.sequence < y.sequence;
                const SweepAndPrune::Proxy& a = xFirst ? x : y;
                const SweepAndPrune::Proxy& b = xFirst ? y : x;
                began.push_back({a.sequence, b.sequence, a.collider, b.collider, is2D});
            }
        };
    };

    volumes3d_.Step(
        [](const Component& c, const Transform& t) {
            return static_cast<const Collider&>(c).ShapeAt(WorldPlacement::Of(t));
        },
        visitor(volumes3d_, false));
    volumes2d_.Step(
        [](const Component& c, const Transform& t) {
            const Vector4 r = static_cast<const Collider2D&>(c).RectAt(WorldPlacement::Of(t));
            WorldVolume v;
            v.bounds = {Vector3(r.x, r.y, 0.0f), Vector3(r.z, r.w, 0.0f)};
            return v;
        },
        visitor(volumes2d_, true));

    if (seen < touching_.Size()) {
        touching_.EraseIf([this](const PairSet::Pair& p) { return p.seen != steps_; });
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
