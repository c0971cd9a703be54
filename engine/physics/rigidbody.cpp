#include "engine/physics/rigidbody.h"

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/reflect/component_builder.h"

namespace engine {

Rigidbody::~Rigidbody() {
    if (world_ != nullptr) {
        world_->Remove(this);
    }
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = World::Current().Service<PhysicsWorld>()) {
        world->Add(this);
    }
}

void Rigidbody::OnDisable() {
    if (world_ != nullptr) {
        world_->Remove(this);
    }
}

void Rigidbody::Describe(ComponentBuilder<Rigidbody>& type) {
    type.Field("isKinematic", &Rigidbody::isKinematic)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("velocity", &Rigidbody::velocity)
        .Field("mass", &Rigidbody::mass);
}

}  // namespace engine
