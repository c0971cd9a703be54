#pragma once

#include <cstddef>

#include "engine/core/component.h"
#include "engine/math/types.h"
#include "engine/reflect/component_builder_fwd.h"

namespace engine {

class PhysicsWorld;

// A body the physics step moves. Each step, before overlaps are looked for, a body that is not
// kinematic gains gravity * dt on its velocity (when it uses gravity) and then moves by
// velocity * dt in world space (semi-implicit Euler). A kinematic body is moved only by code.
//
// There is no collision response: bodies pass through each other and through solid volumes,
// and meet them only as trigger entries. The game never needs more, and mass is kept for content
// that sets it but changes nothing.
class Rigidbody : public Component {
  public:
    static void Describe(ComponentBuilder<Rigidbody>& type);

    static constexpr float Gravity = -9.81f;

    ~Rigidbody() override;

    bool isKinematic = false;
    bool useGravity = true;
    Vector3 velocity{0.0f};
    float mass = 1.0f;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    std::size_t index_ = 0;
};

}  // namespace engine
