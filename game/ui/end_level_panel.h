#pragma once

#include "engine/core/behaviour.h"
#include "engine/ui/text.h"

namespace game {

// The panel that ends a level, for now only its plainest form: it shows the level's income and
// goes on to the next level when asked. The multiplied claim, the shop progress and the late
// next-level button come with the shop and the adverts.
class EndLevelPanel : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> endScore;

    void OnNextLevelButtonClicked();

    void Start() override;
};

}  // namespace game
