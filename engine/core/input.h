#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "engine/math/types.h"

namespace engine {

enum class PointerAction { Press, Move, Release };

// A pointer event in screen pixels, origin at the bottom-left corner, y up.
struct PointerEvent {
    PointerAction action;
    Vector2 position;
};

// The keys a desktop player reaches for; a phone has only its back key, which is Escape.
enum class KeyCode {
    LeftArrow,
    RightArrow,
    A,
    D,
    Space,
    Return,
    Escape,
    Tab,
    UpArrow,
    DownArrow,
    Shift,
    Count
};

struct KeyEvent {
    KeyCode key;
    bool down;
};

// Told of every event as a frame takes it in: the queued ones as the frame begins, the ones added
// to a running frame as they come. All input of a run passes here, whoever gave it (the window,
// a replay, a script, a bot), which is what a recording needs.
class InputObserver {
  public:
    virtual ~InputObserver() = default;
    virtual void Took(const PointerEvent& event) = 0;
    virtual void Took(const KeyEvent& event) = 0;
};

// The primary pointer (mouse button 0 or the first touch) and the keys as the frame sees them.
struct InputState {
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    bool held = false;
    Vector2 position{0.0f};
    std::array<bool, static_cast<std::size_t>(KeyCode::Count)> keysHeld{};
    std::array<bool, static_cast<std::size_t>(KeyCode::Count)> keysPressedThisFrame{};

    void Queue(const PointerEvent& event) { queued_.push_back(event); }
    void Queue(const KeyEvent& event) { queuedKeys_.push_back(event); }
    // Step 2 of the frame: folds the events that arrived since the last frame into this frame.
    void BeginFrame();
    // Adds events to the frame that is already running (a scripted tap on content that only
    // exists once this frame's scene load has happened).
    void ApplyNow(const PointerEvent& event);
    // Null to stop telling; the observer outlives its watch.
    void SetObserver(InputObserver* observer) { observer_ = observer; }

  private:
    InputObserver* observer_ = nullptr;
    std::vector<PointerEvent> queued_;
    std::vector<KeyEvent> queuedKeys_;
};

class Input {
  public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
};

}  // namespace engine
