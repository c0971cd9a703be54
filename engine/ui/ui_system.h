#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/rect.h"
#include "engine/math/types.h"
#include "engine/ui/key_focus.h"
#include "engine/ui/ui_tree.h"

namespace engine {

class Button;
class Component;
class Graphic;
class SwipeArea;
class KeyPanel;
class Transform;
class World;
struct InputState;

// Lays the interface out and routes the pointer to it: the topmost raycast target or button
// under the pointer takes a press, and a release over the same button clicks it, unless the
// finger swiped a SwipeArea above what it pressed. A button that clicks on a drag clicks as soon
// as the held finger moves. The keys go to the open panel on top (KeyFocus).
class UiSystem {
  public:
    // The layout pass, top-down from each canvas: every element's rectangle from its parent's,
    // with the moves code made to its Transform taken up, and the Transform put at its pivot.
    // Only what changed since the last pass is placed again: an element whose fields or
    // Transform were written, what lies below it, and everything on a canvas that moved, after
    // a change of the world's structure or of the screen's size. Run at the interface step of
    // the frame, for what changed between frames (a scene loaded, the starts, the triggers, a
    // resize) to be hit where it is drawn and read placed by the updates, and again before the
    // frame is drawn, so that the moves of the updates and tweens show in the frame they were
    // made.
    void LayOut(const World& world);

    void Add(Button* button);
    void Remove(Button* button);
    void Add(Graphic* graphic);
    void Remove(Graphic* graphic);
    void Add(KeyPanel* panel) { keys_.Add(panel); }
    void Remove(KeyPanel* panel) { keys_.Remove(panel); }

    // The button a press at `point` would reach, or nullptr when something else is on top.
    Button* ButtonAt(const Vector2& point) const;
    // The pointer first, then the keys.
    void Dispatch(const InputState& input);
    // The button the painter draws the focus round, or null.
    Button* focusShown() const { return keys_.shown(); }
    // Escape was struck this frame and no open panel took it.
    bool escapeLeft() const { return keys_.escapeLeft(); }

  private:
    // The raycast target or button drawn on top at `point`, or nullptr.
    Component* TopAt(const Vector2& point) const;
    // Whether the canvas's Transform or one above it was written since the last pass asked.
    bool CanvasMoved(const Transform& canvas);

    UiTree tree_;
    // Each element's rectangle from the last pass, by its index in the tree, and whether this
    // pass placed it again.
    std::vector<Rect> rects_;
    std::vector<bool> changed_;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    // The placement writes of each canvas's chain of Transforms at the last pass.
    std::unordered_map<const Transform*, std::uint64_t> canvasWrites_;
    std::vector<Button*> buttons_;
    std::vector<Graphic*> graphics_;
    Ref<Button> pressed_;
    Ref<SwipeArea> swipe_;
    Vector2 pressPoint_{0.0f};
    KeyFocus keys_;
};

}  // namespace engine
