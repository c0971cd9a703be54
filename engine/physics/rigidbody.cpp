#include "engine/physics/rigidbody.h"

#include "engine/core/engine.h"

namespace engine {

Rigidbody::~Rigidbody() {
    if (world_ != nullptr) {
        world_->Remove(this);
    }
}

void Rigidbody::OnEnable() {
    Engine::Current().physics.Add(this);
}

void Rigidbody::OnDisable() {
    if (world_ != nullptr) {
        world_->Remove(this);
    }
}

}  // namespace engine
