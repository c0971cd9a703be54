#pragma once

#include <vector>

#include "engine/math/types.h"

namespace engine {

enum class PointerAction { Press, Move, Release };

// A pointer event in screen pixels, origin at the bottom-left corner, y up.
struct PointerEvent {
    PointerAction action;
    Vector2 position;
};

// The primary pointer (mouse button 0 or the first touch) as the frame sees it.
struct InputState {
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    bool held = false;
    Vector2 position{0.0f};

    void Queue(const PointerEvent& event) { queued_.push_back(event); }
    // Step 2 of the frame: folds the events that arrived since the last frame into this frame.
    void BeginFrame();
    // Adds events to the frame that is already running (a scripted tap on content that only
    // exists once this frame's scene load has happened).
    void ApplyNow(const PointerEvent& event);

  private:
    std::vector<PointerEvent> queued_;
};

class Input {
  public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
};

}  // namespace engine
