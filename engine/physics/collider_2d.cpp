#include "engine/physics/collider_2d.h"

#include "engine/core/engine.h"
#include "engine/physics/world_placement.h"

namespace engine {

Collider2D::~Collider2D() {
    if (world_ != nullptr) {
        world_->Remove(this);
    }
}

void Collider2D::OnEnable() {
    Engine::Current().physics.Add(this);
}

void Collider2D::OnDisable() {
    if (world_ != nullptr) {
        world_->Remove(this);
    }
}

Vector4 Collider2D::WorldRect() const {
    return RectAt(WorldPlacement::Of(*transform()));
}

Vector4 BoxCollider2D::RectAt(const WorldPlacement& p) const {
    const Vector3 c = p.Point(Vector3(offset, 0.0f));
    const Vector3 e = p.Extent(Vector3(size * 0.5f, 0.0f));
    return {c.x - e.x, c.y - e.y, c.x + e.x, c.y + e.y};
}

}  // namespace engine
