#pragma once

#include "app/options.h"

namespace app {

// Plays the game without a window at a fixed frame time and returns the process exit code.
int RunHeadless(const Options& options);

}  // namespace app
