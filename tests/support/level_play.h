#pragma once

#include <memory>
#include <string>

#include "app/game_session.h"
#include "engine/core/transform.h"
#include "game/game_control.h"
#include "game/stack/main_container.h"
#include "game/state/game_manager.h"
#include "support/temp_folder.h"
#include "support/test_level_options.h"

namespace testing_support {

// How a level played headless from its start panel ended.
struct LevelOutcome {
    std::string error;
    // Fixed when the score board starts; the cakes stacked then.
    int income = 0;
    int cakesAtBoard = -1;
    // How high the hand rode up the score tower.
    float towerHeight = 0.0f;
    long long frames = 0;
};

// Opens `scene` headless with its settings under `folder`, either to be steered by the autopilot
// or started by the scripted tap and never steered.
inline engine::Result<std::unique_ptr<app::GameSession>> OpenLevel(const TempFolder& folder,
                                                                   const std::string& scene,
                                                                   bool autoplay) {
    app::Options options;
    options.headless = true;
    options.autoplay = autoplay;
    options.tapStart = !autoplay;
    options.contentDir = CAKERUN_CONTENT_DIR;
    options.dataDir = folder.File(autoplay ? "autoplay" : "plain");
    options.levelScene = scene;
    return app::GameSession::Open(options);
}

// Ticks an opened level until the tower has shown the income (at most `maxFrames` frames).
inline LevelOutcome PlayOpened(app::GameSession& session, long long maxFrames = 5600) {
    LevelOutcome outcome;
    for (long long frame = 1; frame <= maxFrames; ++frame) {
        session.Tick(frame, Dt);
        outcome.frames = frame;
        const game::GameManager* manager = game::GameManager::instance.Get();
        if (manager == nullptr) {
            continue;
        }
        if (manager->scoreBoardStarted && outcome.cakesAtBoard < 0) {
            const game::MainContainer* stack = game::MainContainer::instance.Get();
            outcome.cakesAtBoard = stack != nullptr ? stack->transform()->childCount() - 1 : 0;
            outcome.income = manager->TotalIncome;
        }
        if (manager->showingHighScore) {
            break;
        }
    }
    outcome.towerHeight = game::ReadStatus(session.engine()).runner.y;
    return outcome;
}

// Opens and plays `scene` (see OpenLevel and PlayOpened).
inline LevelOutcome PlayLevel(const TempFolder& folder, const std::string& scene, bool autoplay,
                              long long maxFrames = 5600) {
    engine::Result<std::unique_ptr<app::GameSession>> opened = OpenLevel(folder, scene, autoplay);
    if (!opened) {
        LevelOutcome outcome;
        outcome.error = opened.error();
        return outcome;
    }
    return PlayOpened(**opened, maxFrames);
}

}  // namespace testing_support
