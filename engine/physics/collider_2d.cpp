#include "engine/physics/collider_2d.h"

#include "engine/core/engine.h"

namespace engine {

void Collider2D::OnEnable() { Engine::Current().physics.Add(this); }

void Collider2D::OnDisable() { Engine::Current().physics.Remove(this); }

Vector4 BoxCollider2D::WorldRect() const {
    const glm::mat4 m = transform()->localToWorldMatrix();
    const Vector2 half = size * 0.5f;
    Vector2 lo(1e30f);
    Vector2 hi(-1e30f);
    for (int corner = 0; corner < 4; ++corner) {
        const Vector2 local = offset + Vector2((corner & 1) ? half.x : -half.x,
                                               (corner & 2) ? half.y : -half.y);
        const Vector2 world = Vector2(m * Vector4(local, 0.0f, 1.0f));
        lo = glm::min(lo, world);
        hi = glm::max(hi, world);
    }
    return {lo.x, lo.y, hi.x, hi.y};
}

}  // namespace engine
