#include "engine/platform/display.h"

#include <cstdlib>
#include <cstring>

namespace engine::platform {
namespace {

bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

}  // namespace

bool DisplayAvailable(std::string& reason) {
    // SDL's offscreen and dummy drivers need no display server.
    if (Set("SDL_VIDEODRIVER") || Set("DISPLAY") || Set("WAYLAND_DISPLAY")) {
        return true;
    }
    reason = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
}

}  // namespace engine::platform
