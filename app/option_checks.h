#pragma once

#include "app/options.h"
#include "engine/core/result.h"

namespace app {

// What the command line asks for must be possible before anything starts: options that go
// together, an input file that can be read and a content folder that is a game's.
engine::Status CheckOptions(const Options& options);

}  // namespace app
