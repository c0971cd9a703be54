#include "engine/platform/data_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine::platform {
namespace {

namespace fs = std::filesystem;

// An unset variable and an empty one mean the same here, as they do to the XDG rules.
const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0' ? value : nullptr;
}

}  // namespace

std::string UserDataFolder(const std::string& overrideDir) {
    if (!overrideDir.empty()) {
        return overrideDir;
    }
    // A relative XDG path is invalid by the XDG rules, and would move with the current folder.
    if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME");
        xdg != nullptr && fs::path(xdg).is_absolute()) {
        return (fs::path(xdg) / "cakerun").string();
    }
    if (const char* home = NonEmptyEnv("HOME")) {
        return (fs::path(home) / ".local" / "share" / "cakerun").string();
    }
    std::error_code ec;
    const fs::path here = fs::current_path(ec);
    return ((ec ? fs::path() : here) / "cakerun-data").string();
}

}  // namespace engine::platform
