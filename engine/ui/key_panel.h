#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/reflect/component_builder_fwd.h"
#include "engine/ui/button.h"

namespace engine {

// A panel or popup that the keys work while it is open (switched on) and on top of every other
// open one in drawing order: its buttons are those below it that no nearer panel holds, and
// `alsoButtons`, which lie elsewhere but belong to it on screen (the HUD's buttons beside the
// start panel).
class KeyPanel : public Component {
  public:
    static void Describe(ComponentBuilder<KeyPanel>& type);

    std::vector<Ref<Button>> alsoButtons;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
