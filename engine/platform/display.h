#pragma once

#include <string>

namespace engine::platform {

// Whether a window could be opened at all; when not, `reason` says why.
bool DisplayAvailable(std::string& reason);

}  // namespace engine::platform
