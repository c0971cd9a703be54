#include "game/runner/camera_manager.h"

#include "engine/core/world.h"
#include "engine/reflect/component_builder.h"
#include "engine/render/camera.h"
#include "game/audio/audio_manager.h"

namespace game {

void CameraManager::Awake() {
    instance.Claim(*this);
    if (!activeRatio) {
        return;
    }
    engine::World& engine = engine::World::Current();
    engine::Camera* camera = engine::Camera::main(engine);
    if (camera == nullptr) {
        return;
    }
    originalCameraSize = camera->fieldOfView;
    baseRatio = static_cast<float>(baseHeight) / static_cast<float>(baseWidth);
    const float r =
        static_cast<float>(engine.screenHeight()) / static_cast<float>(engine.screenWidth());
    if (r >= baseRatio) {
        const float a = r * originalCameraSize / baseRatio;
        camera->fieldOfView = a + (a - originalCameraSize) * -0.2f;
    }
}

void CameraManager::OnDestroy() {
    instance.Release(*this);
}

void CameraManager::PlayEndLevelParticle() {
    if (AudioManager* audio = AudioManager::Instance.Get()) {
        audio->PlaySFX(audio->fireworks);
    }
    for (const engine::Ref<engine::ParticleSystem>& particles : endLevelParticels) {
        if (engine::ParticleSystem* system = particles.Get()) {
            system->Play();
        }
    }
}

void CameraManager::Describe(engine::ComponentBuilder<CameraManager>& type) {
    type.Field("baseWidth", &CameraManager::baseWidth)
        .Field("baseHeight", &CameraManager::baseHeight)
        .Field("activeRatio", &CameraManager::activeRatio)
        .Field("endLevelParticels", &CameraManager::endLevelParticels);
}

}  // namespace game
