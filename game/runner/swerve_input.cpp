#include "game/runner/swerve_input.h"

#include "engine/core/input.h"

namespace game {

using engine::Input;

void SwerveInput::Update() {
    const float x = Input::mousePosition().x;
    if (Input::GetMouseButtonDown(0)) {
        lastXMousePos = x;
        if (!Input::GetMouseButton(0)) {
            // The touch also ended within this frame. Its release must clear the delta as any
            // release does, or the last drag's delta would keep sliding the hand with no finger
            // on the screen until the next touch.
            moveX = 0.0f;
        }
    } else if (Input::GetMouseButton(0)) {
        moveX = x - lastXMousePos;
        lastXMousePos = x;
    } else if (Input::GetMouseButtonUp(0)) {
        moveX = 0.0f;
    }
}

}  // namespace game
