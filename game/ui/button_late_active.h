#pragma once

#include "engine/core/behaviour.h"
#include "engine/reflect/component_builder_fwd.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace game {

// Keeps its object's button unseen and deaf for the first seconds of a panel, so that a tap
// meant for what stood there before does not land on it.
class ButtonLateActive : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<ButtonLateActive>& type);

    static constexpr float Delay = 3.0f;

    void Awake() override;
    void Start() override;

  private:
    engine::Routine _ActivateLate();

    engine::Ref<engine::Image> image;
    engine::Ref<engine::Button> button;
};

}  // namespace game
