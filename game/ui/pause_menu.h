#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/reflect/component_builder_fwd.h"

namespace game {

// The pause a desktop player reaches by Escape (a phone by its back key) wherever no open popup
// takes the key: the game stands still, silent, under a small panel whose Resume goes on (Enter
// and Escape press it) and whose Quit ends the program as closing the window does. The menu's
// object stays on to hear the key; `panel` is what shows.
class PauseMenu : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<PauseMenu>& type);

    engine::Ref<engine::GameObject> panel;

    bool IsPaused() const { return paused_; }
    void Pause();
    void Resume();
    void Quit();

    void Update() override;
    // A pause must not outlive the panel that ends it.
    void OnDestroy() override;

  private:
    bool paused_ = false;
};

}  // namespace game
