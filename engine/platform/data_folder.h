#pragma once

#include <string>

namespace engine::platform {

// The folder for the player's own files (settings, saves): overrideDir when given (a command-line
// option or a test), else the XDG data folder, else ~/.local/share, else "cakerun-data" in the
// current folder. The folder is not created here; whoever writes into it does that.
std::string UserDataFolder(const std::string& overrideDir = "");

}  // namespace engine::platform
