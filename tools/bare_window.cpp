// The yardstick of start-up: an SDL window with the same kind of GL context as the game's, one
// cleared frame on screen, then the wall-clock moment it showed, as the game reports its own.
#include <chrono>
#include <cstdio>

#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>

namespace {

// Wall-clock time, unlike a steady clock, can be compared with a moment another process reports.
double EpochSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// Tries desktop core 3.3 first, then ES 3.0, and returns null if neither works. SDL reads the
// attributes when it creates the context, so they are set before each try.
SDL_GLContext CreateContext(SDL_Window* window) {
    const int kinds[][3] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3}, {SDL_GL_CONTEXT_PROFILE_ES, 3, 0}};
    for (const auto& kind : kinds) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind[0]);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind[1]);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind[2]);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        if (SDL_GLContext context = SDL_GL_CreateContext(window)) {
            return context;
        }
    }
    return nullptr;
}

}  // namespace

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    // A failed window skips the context, so one check covers both and SDL still holds the reason.
    SDL_GLContext context = window != nullptr ? CreateContext(window) : nullptr;
    if (context == nullptr) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    // Applies to the current context, which creating it has just made current; 1 ties swaps to the
    // display's refresh.
    SDL_GL_SetSwapInterval(1);
    using ClearColor = void (*)(float, float, float, float);
    using Clear = void (*)(unsigned);
    // Looked up at run time, once a context exists, so GL need not be linked directly.
    auto clearColor = reinterpret_cast<ClearColor>(SDL_GL_GetProcAddress("glClearColor"));
    auto clear = reinterpret_cast<Clear>(SDL_GL_GetProcAddress("glClear"));
    SDL_Event event;
    // Empties the event queue before drawing; the events themselves are dropped.
    while (SDL_PollEvent(&event) != 0) {
    }
    clearColor(0.5f, 0.7f, 0.9f, 1.0f);
    clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The clear only reaches the back buffer; the swap presents it, so the time is taken after.
    SDL_GL_SwapWindow(window);
    std::printf("first frame shown at %.6f\n", EpochSeconds());
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
