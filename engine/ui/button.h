#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/reflect/component_builder_fwd.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// A click target. Content binds clicks to a component's registered method by name; code adds
// listeners to onClick. A click is a press and a release over the same button, or, for a button
// that clicks on a drag, a press that the held finger then moves.
//
// Keys work the open KeyPanel's buttons (see KeyFocus): content marks which one Enter presses
// when nothing else was chosen (`isDefault`) and which one Escape presses (`isCancel`).
class Button : public Component {
  public:
    static void Describe(ComponentBuilder<Button>& type);

    struct Binding {
        Ref<Component> target;
        std::string method;
    };

    bool interactable = true;
    // For a panel whose tap starts what a drag steers: the finger that pressed it need not lift
    // before it steers.
    bool clickOnDrag = false;
    // Of a panel's buttons, the first default one that can be clicked takes the focus as the
    // panel opens, so a panel may mark its way on twice: the claim, else the next button.
    bool isDefault = false;
    bool isCancel = false;
    // The element the focus frame surrounds, where the button itself is larger than what it
    // shows (a panel that takes taps anywhere on the screen); the button when unset.
    Ref<RectTransform> focusFrame;
    std::vector<Binding> bindings;
    Event<> onClick;

    // Runs the bindings, then the listeners; does nothing unless the button can be clicked now.
    void Click();
    bool CanBeClicked() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
