#include "game/ui/end_level_panel.h"

#include "engine/core/assert.h"
#include "game/state/game_manager.h"
#include "game/state/loader.h"
#include "game/ui/ui_manager.h"

namespace game {

void EndLevelPanel::Start() {
    CAKERUN_ASSERT(GameManager::instance && Loader::instance,
                   "the end-level panel opens in a level with the scene loader running");
    // The level is over once the panel shows: the loader chooses what comes next now, so that
    // the next-level button has somewhere to go.
    Loader::instance->CalculateNextSceneIndex();
    if (engine::Text* score = endScore.Get()) {
        score->text = "$" + UIManager::NumberToDisplayText(GameManager::instance->TotalIncome);
    }
}

void EndLevelPanel::OnNextLevelButtonClicked() {
    CAKERUN_ASSERT(Loader::instance, "the next level loads through the scene loader");
    Loader::instance->LoadNextScene();
}

}  // namespace game
