#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/math/types.h"

namespace engine {

class Button;
class Graphic;
struct InputState;

// Routes the pointer to the interface: the topmost raycast target or button under the pointer
// takes a press, and a release over the same button clicks it.
class UiSystem {
  public:
    void Add(Button* button);
    void Remove(Button* button);
    void Add(Graphic* graphic);
    void Remove(Graphic* graphic);

    // The button a press at `point` would reach, or nullptr when something else is on top.
    Button* ButtonAt(const Vector2& point) const;
    void Dispatch(const InputState& input);

  private:
    std::vector<Button*> buttons_;
    std::vector<Graphic*> graphics_;
    Ref<Button> pressed_;
};

}  // namespace engine
