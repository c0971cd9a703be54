#include "game/runner/runner_components.h"

#include "engine/reflect/component_registry.h"
#include "game/runner/camera_follow.h"
#include "game/runner/camera_manager.h"
#include "game/runner/runner_auto_move.h"
#include "game/runner/swerve_input.h"
#include "game/runner/swerve_move.h"
#include "game/runner/swerve_rotate.h"

namespace game {

using engine::ComponentRegistry;

void RegisterRunnerComponents() {
    ComponentRegistry::Register<RunnerAutoMove>("RunnerAutoMove");
    ComponentRegistry::Register<SwerveInput>("SwerveInput");
    ComponentRegistry::Register<SwerveMove>("SwerveMove");
    ComponentRegistry::Register<SwerveRotate>("SwerveRotate");
    ComponentRegistry::Register<CameraFollow>("CameraFollow");
    ComponentRegistry::Register<CameraManager>("CameraManager");
}

}  // namespace game
