#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"

namespace engine {
namespace {

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) {
        list.push_back(item);
    }
}

template <class T>
void RemoveItem(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

bool RectsOverlap(const Vector4& a, const Vector4& b) {
    return a.x <= b.z && a.z >= b.x && a.y <= b.w && a.w >= b.y;
}

}  // namespace

void PhysicsWorld::Add(Collider* c) { AddOnce(colliders3d_, c); }
void PhysicsWorld::Remove(Collider* c) { RemoveItem(colliders3d_, c); }
void PhysicsWorld::Add(Collider2D* c) { AddOnce(colliders2d_, c); }
void PhysicsWorld::Remove(Collider2D* c) { RemoveItem(colliders2d_, c); }

std::vector<TriggerContact> PhysicsWorld::Step() {
    std::vector<TriggerContact> began;
    std::unordered_set<PairKey, PairHash> now;
    auto visit = [&](Component* a, Component* b, bool overlap, bool is2D) {
        if (!overlap) {
            return;
        }
        PairKey key = std::minmax(a->GetInstanceID(), b->GetInstanceID());
        now.insert(key);
        if (touching_.count(key) == 0) {
            began.push_back({Ref<Component>(a), Ref<Component>(b), is2D});
        }
    };

    std::vector<Bounds> bounds(colliders3d_.size());
    for (std::size_t i = 0; i < colliders3d_.size(); ++i) {
        bounds[i] = colliders3d_[i]->WorldBounds();
    }
    for (std::size_t i = 0; i < colliders3d_.size(); ++i) {
        for (std::size_t j = i + 1; j < colliders3d_.size(); ++j) {
            Collider* a = colliders3d_[i];
            Collider* b = colliders3d_[j];
            if ((a->isTrigger || b->isTrigger) && a->gameObject() != b->gameObject()) {
                visit(a, b, bounds[i].Intersects(bounds[j]), false);
            }
        }
    }

    std::vector<Vector4> rects(colliders2d_.size());
    for (std::size_t i = 0; i < colliders2d_.size(); ++i) {
        rects[i] = colliders2d_[i]->WorldRect();
    }
    for (std::size_t i = 0; i < colliders2d_.size(); ++i) {
        for (std::size_t j = i + 1; j < colliders2d_.size(); ++j) {
            Collider2D* a = colliders2d_[i];
            Collider2D* b = colliders2d_[j];
            if ((a->isTrigger || b->isTrigger) && a->gameObject() != b->gameObject()) {
                visit(a, b, RectsOverlap(rects[i], rects[j]), true);
            }
        }
    }
    touching_ = std::move(now);
    return began;
}

}  // namespace engine
