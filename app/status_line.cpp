/*
 * Formats the game's current status as one line of text, with positions to three decimals.
 */
#include "app/status_line.h"

#include <cstdio>

#include "engine/runtime/engine.h"
#include "game/game_control.h"

namespace app {

std::string StatusLine(const engine::Engine& engine) {
    const game::GameStatus s = game::ReadStatus(engine);
    char line[256];
    // snprintf cuts a longer line at 255 characters and always terminates it, so the conversion to
    // std::string is well defined.
    std::snprintf(line, sizeof line,
                  "scene %d, level %d, coins %d, income %d, high score %d, runner (%.3f, %.3f, "
                  "%.3f), hand x %.3f",
                  s.sceneIndex, s.level, s.coins, s.income, s.highScore, s.runner.x, s.runner.y,
                  s.runner.z, s.handX);
    return line;
}

}  // namespace app
