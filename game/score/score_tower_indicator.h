#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/routine.h"
#include "engine/physics/collider.h"
#include "engine/reflect/component_builder_fwd.h"
#include "game/singleton.h"

namespace game {

// The indicator at the foot of the score tower. Cakes that reach it are paid out; when the hand
// reaches it, it carries the hand up the tower by the level's income, then records a new high
// score, plays the fireworks and opens the end-level panel.
class ScoreTowerIndicator : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<ScoreTowerIndicator>& type);

    inline static Singleton<ScoreTowerIndicator> instance;

    // Carried up with the indicator; while the stack stands, the camera's height follows it.
    engine::Ref<engine::Transform> cameraPos;

    // Climbs `destination` units above where it stands, after a second's pause.
    void MoveTo(float destination);

    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    engine::Routine _EndLevel();
};

}  // namespace game
