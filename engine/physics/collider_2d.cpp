#include "engine/physics/collider_2d.h"

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/world_placement.h"
#include "engine/reflect/component_builder.h"

namespace engine {

Collider2D::~Collider2D() {
    if (world_ != nullptr) {
        world_->Drop(this);
    }
}

void Collider2D::OnEnable() {
    if (PhysicsWorld* world = World::Current().Service<PhysicsWorld>()) {
        world->Add(this);
    }
}

void Collider2D::OnDisable() {
    if (world_ != nullptr) {
        world_->Remove(this);
    }
}

void Collider2D::Changed() {
    if (world_ != nullptr) {
        world_->Changed(this);
    }
}

void Collider2D::SetIsTrigger(bool value) {
    if (isTrigger_ != value) {
        isTrigger_ = value;
        Changed();
    }
}

void BoxCollider2D::SetOffset(const Vector2& value) {
    if (offset_ != value) {
        offset_ = value;
        Changed();
    }
}

void BoxCollider2D::SetSize(const Vector2& value) {
    if (size_ != value) {
        size_ = value;
        Changed();
    }
}

Vector4 Collider2D::WorldRect() const {
    return RectAt(WorldPlacement::Of(*transform()));
}

// Places the rectangle as a 3D box without depth and drops z from the result. Where the placement
// changes nothing, offset (1, 0) and size (2, 4) give (0, -2, 2, 2).
Vector4 BoxCollider2D::RectAt(const WorldPlacement& p) const {
    const Vector3 c = p.Point(Vector3(offset_, 0.0f));
    const Vector3 e = p.Extent(Vector3(size_ * 0.5f, 0.0f));
    return {c.x - e.x, c.y - e.y, c.x + e.x, c.y + e.y};
}

void BoxCollider2D::Describe(ComponentBuilder<BoxCollider2D>& type) {
    type.Field("isTrigger", &BoxCollider2D::isTrigger, &BoxCollider2D::SetIsTrigger)
        .Field("offset", &BoxCollider2D::offset, &BoxCollider2D::SetOffset)
        .Field("size", &BoxCollider2D::size, &BoxCollider2D::SetSize);
}

}  // namespace engine
