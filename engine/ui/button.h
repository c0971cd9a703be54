#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace engine {

// A click target. Content binds clicks to a component's registered method by name; code adds
// listeners to onClick. A click is a press and a release over the same button, or, for a button
// that clicks on a drag, a press that the held finger then moves.
class Button : public Component {
  public:
    struct Binding {
        Ref<Component> target;
        std::string method;
    };

    bool interactable = true;
    // For a panel whose tap starts what a drag steers: the finger that pressed it need not lift
    // before it steers.
    bool clickOnDrag = false;
    std::vector<Binding> bindings;
    Event<> onClick;

    // Runs the bindings, then the listeners; does nothing unless the button can be clicked now.
    void Click();
    bool CanBeClicked() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
