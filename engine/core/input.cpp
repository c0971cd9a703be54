#include "engine/core/input.h"

#include "engine/core/world.h"

namespace engine {

void InputState::BeginFrame() {
    pressedThisFrame = false;
    releasedThisFrame = false;
    for (const PointerEvent& event : queued_) {
        ApplyNow(event);
    }
    queued_.clear();
}

void InputState::ApplyNow(const PointerEvent& event) {
    position = event.position;
    switch (event.action) {
        case PointerAction::Press:
            pressedThisFrame = true;
            held = true;
            break;
        case PointerAction::Release:
            releasedThisFrame = held || pressedThisFrame;
            held = false;
            break;
        case PointerAction::Move:
            break;
    }
}

// Only the primary pointer exists on a phone; other buttons never read as pressed.
bool Input::GetMouseButtonDown(int button) {
    return button == 0 && World::Current().input.pressedThisFrame;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && World::Current().input.held;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && World::Current().input.releasedThisFrame;
}
Vector3 Input::mousePosition() {
    const Vector2 p = World::Current().input.position;
    return {p.x, p.y, 0.0f};
}

}  // namespace engine
