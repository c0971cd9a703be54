#pragma once

#include <memory>
#include <string>

#include "engine/core/result.h"

struct SDL_Window;

namespace engine {
class Bitmap;
struct InputState;
}  // namespace engine

namespace engine::platform {

// The game's window with its GL context: OpenGL 3.3 core where the driver offers it, else
// OpenGL ES 3.0 (phones, the web, some desktops). Hidden windows serve screenshots; with SDL's
// "offscreen" video driver they need neither a display nor a GPU.
class SdlWindow {
  public:
    struct Settings {
        int width = 540;
        int height = 960;
        bool hidden = false;
        bool vsync = true;
        // SDL's offscreen driver: no display and no GPU needed (Mesa's software rasteriser).
        bool offscreen = false;
    };

    // What the frame loop needs to know from the events of one frame.
    struct Events {
        bool quit = false;
        bool background = false;  // focus lost or the app sent to the background
        bool foreground = false;
        bool toggleFigures = false;  // F3: the frame's figures on screen or off
    };

    // Opens the window, or fails with one clear message (naming the GL version found and the one
    // needed, when that is why).
    static Result<std::unique_ptr<SdlWindow>> Open(const Settings& settings);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool es() const { return es_; }
    const std::string& glVersion() const { return glVersion_; }
    void DrawableSize(int& width, int& height) const;
    // The picture the desktop shows for the window (task bar, title bar, window switcher).
    void SetIcon(const Bitmap& picture);
    // Between a window and the whole screen at the desktop's own resolution.
    void ToggleFullscreen();

    // Pointer events go to `input` in drawable pixels, bottom-left origin, y up: mouse button 0
    // or the first finger down. The keys the game reads go there too; F11 toggles full screen.
    Events Poll(InputState& input);
    void Swap();

  private:
    SdlWindow() = default;
    // The window and a context; false when either fails.
    bool TryOpen(const Settings& settings);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool es_ = false;
    std::string glVersion_;
    long long finger_ = -1;
    bool mouseDown_ = false;
};

}  // namespace engine::platform
