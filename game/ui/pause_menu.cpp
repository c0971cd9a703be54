#include "game/ui/pause_menu.h"

#include "engine/reflect/component_builder.h"
#include "engine/runtime/engine.h"
#include "engine/ui/ui_system.h"

namespace game {

void PauseMenu::Update() {
    const engine::UiSystem* ui = engine::World::Current().Service<engine::UiSystem>();
    if (ui != nullptr && ui->escapeLeft()) {
        Pause();
    }
}

void PauseMenu::Pause() {
    if (paused_) {
        return;
    }
    paused_ = true;
    if (engine::GameObject* shown = panel.Get()) {
        shown->SetActive(true);
    }
    engine::Engine::Current().SetPaused(true);
}

void PauseMenu::Resume() {
    if (!paused_) {
        return;
    }
    paused_ = false;
    if (engine::GameObject* shown = panel.Get()) {
        shown->SetActive(false);
    }
    engine::Engine::Current().SetPaused(false);
}

void PauseMenu::Quit() {
    engine::Engine::Current().Quit();
}

void PauseMenu::OnDestroy() {
    if (paused_) {
        paused_ = false;
        engine::Engine::Current().SetPaused(false);
    }
}

void PauseMenu::Describe(engine::ComponentBuilder<PauseMenu>& type) {
    type.Field("panel", &PauseMenu::panel)
        .Method("Resume", &PauseMenu::Resume)
        .Method("Quit", &PauseMenu::Quit);
}

}  // namespace game
