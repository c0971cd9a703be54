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
    keysPressedThisFrame.fill(false);
    for (const KeyEvent& event : queuedKeys_) {
        if (observer_ != nullptr) {
            observer_->Took(event);
        }
        const auto index = static_cast<std::size_t>(event.key);
        // A key held down repeats its press; only the first one is a press.
        keysPressedThisFrame[index] =
            keysPressedThisFrame[index] || (event.down && !keysHeld[index]);
        keysHeld[index] = event.down;
    }
    queuedKeys_.clear();
}

void InputState::ApplyNow(const PointerEvent& event) {
    if (observer_ != nullptr) {
        observer_->Took(event);
    }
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

bool Input::GetKey(KeyCode key) {
    return World::Current().input.keysHeld[static_cast<std::size_t>(key)];
}
bool Input::GetKeyDown(KeyCode key) {
    return World::Current().input.keysPressedThisFrame[static_cast<std::size_t>(key)];
}

}  // namespace engine
