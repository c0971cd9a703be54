#pragma once

#include "engine/core/behaviour.h"
#include "engine/reflect/component_builder_fwd.h"
#include "game/singleton.h"

namespace game {

// The trigger volume at the head of the stack, on the hand: free cakes that touch it join the
// stack. The cakes also read its local x and its following speeds.
class Collector : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<Collector>& type);

    inline static Singleton<Collector> instance;

    float smoothSpeed = 2.0f;
    float minDist = 0.1f;

    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Moves a free cake that `toucher` (the hand or a stacked cake) touched to the end of the
    // stack. False, and nothing changes, unless `other` is a free cake and `toucher` is on the
    // stack's layer. Only the hand's own pickups show the "$1" popup.
    static bool TryJoinStack(engine::Collider& other, const engine::GameObject& toucher,
                             bool showPopup);
};

}  // namespace game
