#include "engine/physics/collider.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

bool Bounds::Intersects(const Bounds& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
           min.z <= o.max.z && max.z >= o.min.z;
}

void Collider::OnEnable() { Engine::Current().physics.Add(this); }

void Collider::OnDisable() { Engine::Current().physics.Remove(this); }

Bounds BoxCollider::WorldBounds() const {
    const glm::mat4 m = transform()->localToWorldMatrix();
    const Vector3 half = size * 0.5f;
    Bounds b{Vector3(1e30f), Vector3(-1e30f)};
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 local = center + Vector3((corner & 1) ? half.x : -half.x,
                                               (corner & 2) ? half.y : -half.y,
                                               (corner & 4) ? half.z : -half.z);
        const Vector3 world = Vector3(m * Vector4(local, 1.0f));
        b.min = glm::min(b.min, world);
        b.max = glm::max(b.max, world);
    }
    return b;
}

}  // namespace engine
