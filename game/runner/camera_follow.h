#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/types.h"
#include "engine/reflect/component_builder_fwd.h"
#include "game/singleton.h"

namespace game {

// Follows the run from the camera's object: the runner's depth at the distance set in the scene,
// the hand sideways with a lag, and at the tower the height of the tower's camera point with a
// gentle downward pitch. Stands still whenever the level's flags say the camera is not its own.
class CameraFollow : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<CameraFollow>& type);

    inline static Singleton<CameraFollow> instance;

    static constexpr float treeScoreXRotation = 15.0f;

    // Share of the remaining sideways gap closed per second.
    float moveXSpeed = 5.0f;

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

  private:
    engine::Ref<engine::GameObject> XFollowObject;
    engine::Ref<engine::GameObject> player;
    engine::Vector3 offset{0.0f};
    float xPosition = 0.0f;
    float yPosition = 0.0f;
    float zPosition = 0.0f;
    float xRotation = 0.0f;
};

}  // namespace game
