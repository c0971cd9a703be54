#pragma once

#include <vector>

#include "engine/core/object.h"

namespace engine {

class Button;
class KeyPanel;
struct InputState;

// The keyboard's way into the interface, as a finger's is the pointer: the keys struck in a frame
// work the open KeyPanel that lies on top, so that a popup covering a panel takes its keys as it
// takes its taps. Enter and Space press the focused button, Escape the panel's cancel button;
// Tab (Shift+Tab back) and the arrows move the focus, which starts on the panel's default button
// whenever another panel comes on top. The focus is shown from the first key struck until the
// next press of the pointer: a finger needs no frame, and a player's first arrow key only
// shows where the focus stands.
class KeyFocus {
  public:
    void Add(KeyPanel* panel);
    void Remove(KeyPanel* panel);

    // After the pointer, with the interface's enabled buttons.
    void Dispatch(const InputState& input, const std::vector<Button*>& buttons);

    // The button to draw the focus round, or null.
    Button* shown() const;
    // Escape was struck this frame and no open panel took it: the game's to answer.
    bool escapeLeft() const { return escapeLeft_; }

  private:
    KeyPanel* TopPanel() const;
    // The panel's buttons that can be clicked, in drawing order.
    std::vector<Button*> ButtonsOf(const KeyPanel& panel,
                                   const std::vector<Button*>& buttons) const;
    void Move(const InputState& input, const std::vector<Button*>& group, bool wasShown);

    std::vector<KeyPanel*> panels_;
    Ref<KeyPanel> panel_;
    Ref<Button> focus_;
    bool keyboard_ = false;
    bool escapeLeft_ = false;
};

}  // namespace engine
