#include "engine/physics/collider.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/world_placement.h"
#include "engine/reflect/component_builder.h"

namespace engine {

namespace {

// Touching counts as meeting, as it does for boxes.
bool SphereMeetsBox(const WorldVolume& sphere, const Bounds& box) {
    // Clamping yields the box point nearest the centre, or the centre itself when it lies inside,
    // where d is zero and even radius 0 meets the box.
    const Vector3 nearest = glm::clamp(sphere.center, box.min, box.max);
    const Vector3 d = sphere.center - nearest;
    return glm::dot(d, d) <= sphere.radius * sphere.radius;
}

}  // namespace

bool WorldVolume::Overlaps(const WorldVolume& o) const {
    // Two boxes that pass this test do overlap, hence the final return true; a sphere needs the
    // closer tests because its bounds reach past it at the corners.
    if (!bounds.Intersects(o.bounds)) {
        return false;
    }
    if (IsSphere() && o.IsSphere()) {
        const Vector3 d = center - o.center;
        // Squares are compared to spare a root: radii 1 and 2 with centres 3 apart give 9 <= 9, a
        // touch.
        const float reach = radius + o.radius;
        return glm::dot(d, d) <= reach * reach;
    }
    if (IsSphere()) {
        return SphereMeetsBox(*this, o.bounds);
    }
    if (o.IsSphere()) {
        return SphereMeetsBox(o, bounds);
    }
    return true;
}

Collider::~Collider() {
    // A collider freed without its disable call (a torn-down world) must not stay listed.
    if (world_ != nullptr) {
        world_->Drop(this);
    }
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = World::Current().Service<PhysicsWorld>()) {
        world->Add(this);
    }
}

void Collider::OnDisable() {
    if (world_ != nullptr) {
        world_->Remove(this);
    }
}

void Collider::Changed() {
    if (world_ != nullptr) {
        world_->Changed(this);
    }
}

void Collider::SetIsTrigger(bool value) {
    if (isTrigger_ != value) {
        isTrigger_ = value;
        Changed();
    }
}

void Collider::SetContinuous(bool value) {
    if (continuous_ != value) {
        continuous_ = value;
        Changed();
    }
}

void BoxCollider::SetCenter(const Vector3& value) {
    if (center_ != value) {
        center_ = value;
        Changed();
    }
}

void BoxCollider::SetSize(const Vector3& value) {
    if (size_ != value) {
        size_ = value;
        Changed();
    }
}

void SphereCollider::SetCenter(const Vector3& value) {
    if (center_ != value) {
        center_ = value;
        Changed();
    }
}

void SphereCollider::SetRadius(float value) {
    if (radius_ != value) {
        radius_ = value;
        Changed();
    }
}

WorldVolume Collider::WorldShape() const {
    return ShapeAt(WorldPlacement::Of(*transform()));
}

WorldVolume BoxCollider::ShapeAt(const WorldPlacement& p) const {
    const Vector3 c = p.Point(center_);
    const Vector3 e = p.Extent(size_ * 0.5f);
    WorldVolume v;
    v.bounds = {c - e, c + e};
    return v;
}

WorldVolume SphereCollider::ShapeAt(const WorldPlacement& p) const {
    const Vector3 s = glm::abs(p.lossyScale);
    WorldVolume v;
    v.center = p.Point(center_);
    // A negative radius is raised to 0, as WorldVolume takes a radius below 0 for a box. Radius
    // 0.5 under scale (1, -4, 2) gives 0.5 * 4 = 2.
    v.radius = std::max(radius_, 0.0f) * std::max({s.x, s.y, s.z});
    v.bounds = {v.center - Vector3(v.radius), v.center + Vector3(v.radius)};
    return v;
}

void BoxCollider::Describe(ComponentBuilder<BoxCollider>& type) {
    type.Field("isTrigger", &BoxCollider::isTrigger, &BoxCollider::SetIsTrigger)
        .Field("continuous", &BoxCollider::continuous, &BoxCollider::SetContinuous)
        .Field("center", &BoxCollider::center, &BoxCollider::SetCenter)
        .Field("size", &BoxCollider::size, &BoxCollider::SetSize);
}

void SphereCollider::Describe(ComponentBuilder<SphereCollider>& type) {
    type.Field("isTrigger", &SphereCollider::isTrigger, &SphereCollider::SetIsTrigger)
        .Field("center", &SphereCollider::center, &SphereCollider::SetCenter)
        .Field("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
}

}  // namespace engine
