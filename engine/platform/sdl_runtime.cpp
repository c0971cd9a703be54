/*
 * Reads SDL's performance counter as seconds and waits for events while leaving them queued for a
 * later poll.
 */
#include "engine/platform/sdl_runtime.h"

#include <SDL2/SDL.h>

namespace engine::platform {

double NowSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void WaitForEvents(int milliseconds) {
    SDL_WaitEventTimeout(nullptr, milliseconds);
}

}  // namespace engine::platform
