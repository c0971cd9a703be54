#pragma once

#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Collider;
class Component;
class Collider2D;

struct TriggerContact {
    Ref<Component> a;
    Ref<Component> b;
    bool is2D;
};

// Overlap detection between enabled volumes. Step collects the pairs that began to overlap
// since the last step; the engine raises their trigger entries after the step, so a handler
// that moves or destroys volumes cannot disturb the walk.
class PhysicsWorld {
public:
    void Add(Collider* collider);
    void Remove(Collider* collider);
    void Add(Collider2D* collider);
    void Remove(Collider2D* collider);

    std::vector<TriggerContact> Step();
    std::size_t ColliderCount() const { return colliders3d_.size() + colliders2d_.size(); }

private:
    using PairKey = std::pair<ObjectId, ObjectId>;
    struct PairHash {
        std::size_t operator()(const PairKey& k) const {
            return std::hash<ObjectId>()(k.first * 0x9E3779B97F4A7C15ull ^ k.second);
        }
    };

    std::vector<Collider*> colliders3d_;
    std::vector<Collider2D*> colliders2d_;
    std::unordered_set<PairKey, PairHash> touching_;
};

}  // namespace engine
