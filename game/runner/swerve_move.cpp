#include "game/runner/swerve_move.h"

#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/reflect/component_builder.h"
#include "game/runner/swerve_input.h"
#include "game/state/game_manager.h"

namespace game {

using engine::Mathf;

void SwerveMove::Awake() {
    swerveInput = GetComponent<SwerveInput>();
}

void SwerveMove::Update() {
    const GameManager* manager = GameManager::instance.Get();
    const float dt = engine::Time::deltaTime();
    engine::Vector3 position = transform()->position();
    const bool steering = manager != nullptr && !manager->scoreBoardStarted && manager->startGame;
    float x;
    if (steering) {
        // A drag of 12 reference pixels at swerveSpeed 10 moves the hand 12 * 10 / 60 = 2 units,
        // however long the frame was.
        swerveAmount = (swerveInput ? swerveInput->MoveX() : 0.0f) * swerveSpeed *
                       SwerveInput::ReferenceFrameTime;
        x = Mathf::Clamp(position.x + swerveAmount, -maxRage, maxRage);
    } else {
        if (position.x == 0.0f) {
            return;
        }
        x = Mathf::Lerp(position.x, 0.0f, dt * 10.0f);
    }
    position.x = x;
    transform()->SetPosition(position);
}

void SwerveMove::Describe(engine::ComponentBuilder<SwerveMove>& type) {
    type.Field("maxRage", &SwerveMove::maxRage).Field("swerveSpeed", &SwerveMove::swerveSpeed);
}

}  // namespace game
