#include "engine/platform/sdl_window.h"

#include <cstdio>
#include <optional>

#include <SDL2/SDL.h>

#include "engine/core/input.h"
#include "engine/render/bitmap.h"
#include "engine/render/gl/gl_api.h"

namespace engine::platform {
namespace {

struct ContextKind {
    int profile;
    int major;
    int minor;
    const char* name;
};

// Tried in this order by TryOpen, so ES is used only where a core context could not be made.
constexpr ContextKind Kinds[] = {
    {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, "OpenGL 3.3 core"},
    {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, "OpenGL ES 3.0"},
};

// The version a plain context offers, to say what the machine has when it falls short.
std::string VersionOfDefaultContext(SDL_Window* window) {
    // Clears what the failed attempts left set; the context would otherwise be asked for as ES
    // 3.0, the last kind tried, and fail again.
    SDL_GL_ResetAttributes();
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        return std::string("no OpenGL context at all (") + SDL_GetError() + ")";
    }
    // gl::LoadFunctions runs only after TryOpen succeeds, so on this path the one function needed
    // is looked up by hand.
    auto getString = reinterpret_cast<PFNGLGETSTRINGPROC>(SDL_GL_GetProcAddress("glGetString"));
    const auto* version = getString != nullptr ? getString(GL_VERSION) : nullptr;
    // GL owns the text, so it is copied before the context is deleted.
    std::string found =
        version != nullptr ? reinterpret_cast<const char*>(version) : "an unknown version";
    SDL_GL_DeleteContext(context);
    return found;
}

// By where the key sits, not what it prints: A and D are the keys beside S on any layout.
std::optional<KeyCode> GameKey(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_LEFT:
            return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return KeyCode::RightArrow;
        case SDL_SCANCODE_A:
            return KeyCode::A;
        case SDL_SCANCODE_D:
            return KeyCode::D;
        case SDL_SCANCODE_SPACE:
            return KeyCode::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return KeyCode::Return;
        // Android's back key is the phone's Escape.
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            return KeyCode::Escape;
        case SDL_SCANCODE_TAB:
            return KeyCode::Tab;
        case SDL_SCANCODE_UP:
            return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN:
            return KeyCode::DownArrow;
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT:
            return KeyCode::Shift;
        default:
            return std::nullopt;
    }
}

}  // namespace

Result<std::unique_ptr<SdlWindow>> SdlWindow::Open(const Settings& settings) {
    // Touches arrive as touches; SDL's copies of them as mouse events would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (settings.offscreen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return Fail(std::string("cannot start the video system: ") + SDL_GetError());
    }
    // From here on the destructor balances the SDL_InitSubSystem above, so each failing return
    // below also releases the subsystem and whatever TryOpen managed to make.
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    // Without samples of its own: a GPU smooths the frame in an offscreen multisampled buffer and
    // a software rasteriser filters its edges, so one window and one context serve both (asking
    // for samples first and opening again without them on a software rasteriser cost a second
    // window and context, a sixth of a second before the first frame).
    if (!window->TryOpen(settings)) {
        // TryOpen leaves window_ set when only the context failed. That tells the two failures
        // apart and gives VersionOfDefaultContext a window to probe.
        if (window->window_ == nullptr) {
            return Fail(std::string("cannot open the window: ") + SDL_GetError());
        }
        return Fail("this machine offers " + VersionOfDefaultContext(window->window_) +
                    "; cakerun needs OpenGL 3.3 (core profile) or OpenGL ES 3.0");
    }
    // Needs a current context; SDL made the new one current when TryOpen created it.
    if (Status loaded = gl::LoadFunctions(SDL_GL_GetProcAddress); !loaded) {
        return Fail(loaded.error());
    }
    const auto* version = gl::glGetString(GL_VERSION);
    window->glVersion_ = version != nullptr ? reinterpret_cast<const char*>(version) : "";
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    return window;
}

bool SdlWindow::TryOpen(const Settings& settings) {
    // Attributes first: on X11 the window's pixel format is chosen when it is made.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // With high DPI allowed, the drawable can have more pixels than the window has units, which is
    // why Poll scales mouse positions.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window_ = SDL_CreateWindow("cakerun", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               settings.width, settings.height, flags);
    if (window_ == nullptr) {
        return false;
    }
    for (const ContextKind& kind : Kinds) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
        // A refused kind leaves context_ null and the window usable, so the next kind is tried on
        // the same window.
        context_ = SDL_GL_CreateContext(window_);
        if (context_ != nullptr) {
            es_ = kind.profile == SDL_GL_CONTEXT_PROFILE_ES;
            return true;
        }
    }
    return false;
}

// Releases in reverse order of creation: context, window, subsystem. The null checks let it clean
// up after a TryOpen that stopped halfway.
SdlWindow::~SdlWindow() {
    if (context_ != nullptr) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The pixels must be packed rows of four bytes in R, G, B, A order: a picture 64 wide takes 256
// bytes a row, with no padding.
void SdlWindow::SetIcon(const Bitmap& picture) {
    // SDL reads the pixels only while it makes the icon, so the surface may borrow them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(picture.pixels().data()), picture.width(), picture.height(), 32,
        picture.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface != nullptr) {
        SDL_SetWindowIcon(window_, surface);
        SDL_FreeSurface(surface);
    }
}

void SdlWindow::ToggleFullscreen() {
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so either kind of full
    // screen counts as full and goes back to a window.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlWindow::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

SdlWindow::Events SdlWindow::Poll(InputState& input) {
    Events events;
    int windowW = 1;
    int windowH = 1;
    int pixelsW = 1;
    int pixelsH = 1;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    DrawableSize(pixelsW, pixelsH);
    auto fromWindow = [&](float x, float y) {
        return Vector2(x * static_cast<float>(pixelsW) / static_cast<float>(windowW),
                       (static_cast<float>(windowH) - y) * static_cast<float>(pixelsH) /
                           static_cast<float>(windowH));
    };
    auto fromTouch = [&](float x, float y) {
        return Vector2(x * static_cast<float>(pixelsW), (1.0f - y) * static_cast<float>(pixelsH));
    };

    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
            case SDL_QUIT:
                events.quit = true;
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_F11 && e.key.repeat == 0) {
                    ToggleFullscreen();
                }
                events.toggleFigures =
                    events.toggleFigures || (e.key.keysym.sym == SDLK_F3 && e.key.repeat == 0);
                [[fallthrough]];
            case SDL_KEYUP:
                if (const std::optional<KeyCode> key = GameKey(e.key.keysym.scancode);
                    key && e.key.repeat == 0) {
                    input.Queue(KeyEvent{*key, e.type == SDL_KEYDOWN});
                }
                break;
            case SDL_WINDOWEVENT:
                events.background = events.background ||
                                    e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                                    e.window.event == SDL_WINDOWEVENT_MINIMIZED;
                events.foreground = events.foreground ||
                                    e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                                    e.window.event == SDL_WINDOWEVENT_RESTORED;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                events.background = true;
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                events.foreground = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                    mouseDown_ = true;
                    input.Queue({PointerAction::Press, fromWindow(static_cast<float>(e.button.x),
                                                                  static_cast<float>(e.button.y))});
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) {
                    input.Queue({PointerAction::Move, fromWindow(static_cast<float>(e.motion.x),
                                                                 static_cast<float>(e.motion.y))});
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                    mouseDown_ = false;
                    input.Queue(
                        {PointerAction::Release, fromWindow(static_cast<float>(e.button.x),
                                                            static_cast<float>(e.button.y))});
                }
                break;
            case SDL_FINGERDOWN:
                if (finger_ < 0) {
                    finger_ = static_cast<long long>(e.tfinger.fingerId);
                    input.Queue({PointerAction::Press, fromTouch(e.tfinger.x, e.tfinger.y)});
                }
                break;
            case SDL_FINGERMOTION:
                if (finger_ == static_cast<long long>(e.tfinger.fingerId)) {
                    input.Queue({PointerAction::Move, fromTouch(e.tfinger.x, e.tfinger.y)});
                }
                break;
            case SDL_FINGERUP:
                if (finger_ == static_cast<long long>(e.tfinger.fingerId)) {
                    finger_ = -1;
                    input.Queue({PointerAction::Release, fromTouch(e.tfinger.x, e.tfinger.y)});
                }
                break;
            default:
                break;
        }
    }
    return events;
}

void SdlWindow::Swap() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace engine::platform
