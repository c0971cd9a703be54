#include "game/runner/swerve_input.h"

#include "engine/core/input.h"

namespace game {

using engine::Input;

void SwerveInput::Update() {
    const float x = Input::mousePosition().x;
    if (Input::GetMouseButtonDown(0)) {
        lastXMousePos = x;
    } else if (Input::GetMouseButton(0)) {
        moveX = x - lastXMousePos;
        lastXMousePos = x;
    } else if (Input::GetMouseButtonUp(0)) {
        moveX = 0.0f;
    }
}

}  // namespace game
