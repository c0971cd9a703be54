#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace app {

// One line that sums up a run: scene index, level, coins, runner position, hand x.
std::string StatusLine(const engine::Engine& engine);

}  // namespace app
