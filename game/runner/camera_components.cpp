/*
 * Registers the two camera components under the names content uses and binds each listed field
 * name to its member.
 */
#include "game/runner/camera_components.h"

#include "engine/reflect/component_registry.h"
#include "game/runner/camera_follow.h"
#include "game/runner/camera_manager.h"

namespace game {

using engine::ComponentRegistry;

void RegisterCameraComponents() {
    ComponentRegistry::Register<CameraFollow>("CameraFollow")
        .Field("moveXSpeed", &CameraFollow::moveXSpeed);
    // Values worked out in Awake, such as `baseRatio` and `originalCameraSize`, are left out
    // because they are not designer input.
    ComponentRegistry::Register<CameraManager>("CameraManager")
        .Field("baseWidth", &CameraManager::baseWidth)
        .Field("baseHeight", &CameraManager::baseHeight)
        .Field("activeRatio", &CameraManager::activeRatio)
        .Field("endLevelParticels", &CameraManager::endLevelParticels);
}

}  // namespace game
