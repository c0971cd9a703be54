#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/types.h"
#include "engine/reflect/component_builder_fwd.h"
#include "game/stack/stack_types.h"

namespace game {

class BaseCollectable;

// On every cake: a stacked cake follows its slot, a sold or paid-out cake slides sideways, a
// stacked cake sweeps up the free cakes it touches, and a cake that reaches a cake stand stays.
class CollectableMovement : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<CollectableMovement>& type);

    float leftRightSpeed = 30.0f;

    // The share of the way to its slot's x that stacked cake k (0 for the one at the hand, which
    // keeps up at once) covers in a frame of smoothed reach `reach`. Shared with the autopilot,
    // which has to foresee how late the front of a long stack follows.
    static float FollowShare(float reach, float minDist, int k);

    // Odd i slides left, even i right.
    void GoLeftRight(int i);
    void GoLeftRight(Direction dir);

    bool IsStopped() const { return stop; }
    bool IsSliding() const { return moveLeftRightEnabled; }
    Direction SlideDirection() const { return direction; }

    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    friend class BaseCollectable;

    Direction direction = Direction::Right;
    bool moveLeftRightEnabled = false;
    engine::Vector3 newDoughPos{0.0f};
    int siblingIndex = 0;
    bool stop = false;
};

}  // namespace game
