#pragma once

#include "app/options.h"

namespace app {

// Plays the game in a window with the real clock, or, with --screenshot, renders --frames
// frames at the fixed frame time into a picture (offscreen when there is no display). Returns
// the process exit code.
int RunWindowed(const Options& options);

}  // namespace app
