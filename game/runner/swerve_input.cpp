#include "game/runner/swerve_input.h"

#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/reflect/component_builder.h"

namespace game {

using engine::Input;
using engine::KeyCode;

namespace {

// -1 for left, +1 for right, 0 for neither or both.
float KeyDirection() {
    const bool left = Input::GetKey(KeyCode::LeftArrow) || Input::GetKey(KeyCode::A);
    const bool right = Input::GetKey(KeyCode::RightArrow) || Input::GetKey(KeyCode::D);
    return (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
}

}  // namespace

void SwerveInput::Update() {
    const float x = Input::mousePosition().x;
    const float toReference =
        ReferenceScreenWidth / static_cast<float>(engine::World::Current().screenWidth());
    if (Input::GetMouseButtonDown(0)) {
        lastXMousePos = x;
        if (!Input::GetMouseButton(0)) {
            // The touch also ended within this frame. Its release must clear the delta as any
            // release does, or the last drag's delta would keep sliding the hand with no finger
            // on the screen until the next touch.
            moveX = 0.0f;
        }
    } else if (Input::GetMouseButton(0)) {
        moveX = (x - lastXMousePos) * toReference;
        lastXMousePos = x;
    } else if (Input::GetMouseButtonUp(0)) {
        moveX = 0.0f;
    } else {
        // With no finger down the delta is 0 already (a release clears it), so the keys may own
        // it: the drag a finger moving at the keys' pace would make in this frame.
        moveX = KeyDirection() * keyDragSpeed * engine::Time::deltaTime();
    }
}

void SwerveInput::Describe(engine::ComponentBuilder<SwerveInput>& type) {
    type.Field("keyDragSpeed", &SwerveInput::keyDragSpeed);
}

}  // namespace game
