#include "app/input_lines.h"

#include <array>
#include <cstdio>

namespace app {
namespace {

// In KeyCode's order.
constexpr std::array<const char*, static_cast<std::size_t>(engine::KeyCode::Count)> KeyNames = {
    "left", "right", "a", "d", "space", "return", "escape", "tab", "up", "down", "shift"};

const char* ActionName(engine::PointerAction action) {
    switch (action) {
        case engine::PointerAction::Press:
            return "press";
        case engine::PointerAction::Move:
            return "move";
        case engine::PointerAction::Release:
            break;
    }
    return "release";
}

}  // namespace

std::string PointerLine(long long frame, const engine::PointerEvent& event) {
    char line[96];
    std::snprintf(line, sizeof line, "%lld %s %.9g %.9g\n", frame, ActionName(event.action),
                  static_cast<double>(event.position.x), static_cast<double>(event.position.y));
    return line;
}

std::string KeyLine(long long frame, const engine::KeyEvent& event) {
    return std::to_string(frame) + (event.down ? " keydown " : " keyup ") + KeyName(event.key) +
           "\n";
}

std::string FrameTimeLine(long long frame, float seconds) {
    char line[64];
    std::snprintf(line, sizeof line, "%lld dt %.9g\n", frame, static_cast<double>(seconds));
    return line;
}

const char* KeyName(engine::KeyCode key) {
    return KeyNames[static_cast<std::size_t>(key)];
}

std::optional<engine::KeyCode> KeyNamed(const std::string& name) {
    for (std::size_t i = 0; i < KeyNames.size(); ++i) {
        if (name == KeyNames[i]) {
            return static_cast<engine::KeyCode>(i);
        }
    }
    return std::nullopt;
}

std::string KeyNameList() {
    std::string list;
    for (std::size_t i = 0; i < KeyNames.size(); ++i) {
        list += i == 0 ? "" : i + 1 == KeyNames.size() ? " or " : ", ";
        list += KeyNames[i];
    }
    return list;
}

}  // namespace app
