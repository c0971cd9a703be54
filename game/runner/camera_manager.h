#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/reflect/component_builder_fwd.h"
#include "engine/render/particle_system.h"
#include "game/singleton.h"

namespace game {

// Fits the main camera to the phone's screen and plays the level's closing fireworks. Levels are
// framed for a reference screen; on a taller one the vertical view widens so that the track's
// width still fits, a little less than in full so the runner does not look lost.
class CameraManager : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<CameraManager>& type);

    inline static Singleton<CameraManager> instance;

    int baseWidth = 0;
    int baseHeight = 0;
    bool activeRatio = false;
    std::vector<engine::Ref<engine::ParticleSystem>> endLevelParticels;

    void Awake() override;
    void OnDestroy() override;

    void PlayEndLevelParticle();

  private:
    float originalCameraSize = 0.0f;
    float baseRatio = 0.0f;
};

}  // namespace game
