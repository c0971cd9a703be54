/*
 * Registers four physics component types and binds their content fields to the code that reads and
 * writes them. Collider fields go through getters and setters, so a value written after the
 * collider has joined a physics world also marks its volume for placing anew.
 */
#include "engine/physics/physics_components.h"

#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/component_registry.h"

namespace engine {

void RegisterPhysicsComponents() {
    // The strings are the names content knows, so they must stay the same even when a C++ member
    // is renamed.
    ComponentRegistry::Register<BoxCollider>("BoxCollider")
        .Field("isTrigger", &BoxCollider::isTrigger, &BoxCollider::SetIsTrigger)
        .Field("continuous", &BoxCollider::continuous, &BoxCollider::SetContinuous)
        .Field("center", &BoxCollider::center, &BoxCollider::SetCenter)
        .Field("size", &BoxCollider::size, &BoxCollider::SetSize);
    ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D")
        .Field("isTrigger", &BoxCollider2D::isTrigger, &BoxCollider2D::SetIsTrigger)
        .Field("offset", &BoxCollider2D::offset, &BoxCollider2D::SetOffset)
        .Field("size", &BoxCollider2D::size, &BoxCollider2D::SetSize);
    ComponentRegistry::Register<SphereCollider>("SphereCollider")
        .Field("isTrigger", &SphereCollider::isTrigger, &SphereCollider::SetIsTrigger)
        .Field("center", &SphereCollider::center, &SphereCollider::SetCenter)
        .Field("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
    // These are plain members without a setter: the step reads the ones it uses straight from the
    // body each time, so a write needs no notice.
    ComponentRegistry::Register<Rigidbody>("Rigidbody")
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("velocity", &Rigidbody::velocity)
        .Field("mass", &Rigidbody::mass);
}

}  // namespace engine
