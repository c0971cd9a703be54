#include "app/status_line.h"

#include <cstdio>

#include "engine/runtime/engine.h"
#include "game/runner/runner_auto_move.h"
#include "game/runner/swerve_move.h"
#include "game/state/game_manager.h"

namespace app {

std::string StatusLine(const engine::Engine& engine) {
    char line[256];
    const game::GameManager* manager = game::GameManager::instance.Get();
    const game::RunnerAutoMove* runner = engine.FindObjectOfType<game::RunnerAutoMove>();
    const game::SwerveMove* hand = engine.FindObjectOfType<game::SwerveMove>();
    const engine::Vector3 p =
        runner != nullptr ? runner->transform()->position() : engine::Vector3(0.0f);
    std::snprintf(line, sizeof line,
                  "scene %d, level %d, coins %d, runner (%.3f, %.3f, %.3f), hand x %.3f",
                  engine.ActiveScene().buildIndex, manager != nullptr ? manager->CurrentLevel() : 0,
                  manager != nullptr ? manager->CoinAmount() : 0, p.x, p.y, p.z,
                  hand != nullptr ? hand->transform()->position().x : 0.0f);
    return line;
}

}  // namespace app
