#pragma once

namespace engine {

// Makes BoxCollider, BoxCollider2D, SphereCollider and Rigidbody known to content under their
// names, with their designer-set fields.
void RegisterPhysicsComponents();

}  // namespace engine
