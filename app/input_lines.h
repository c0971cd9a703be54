#pragma once

#include <optional>
#include <string>

#include "engine/core/input.h"

namespace app {

// The lines of an input file (README.md, "Input files") as a recording writes them and the
// replay reads them back. Numbers are written with as many digits as a float needs to be read
// back to the same bits, so a replay sees exactly the values the recorded run saw.

std::string PointerLine(long long frame, const engine::PointerEvent& event);
std::string KeyLine(long long frame, const engine::KeyEvent& event);
std::string FrameTimeLine(long long frame, float seconds);

// The key's name in input files ("left", "space" ...), and the key a name stands for.
const char* KeyName(engine::KeyCode key);
std::optional<engine::KeyCode> KeyNamed(const std::string& name);
// Every key's name, for a message: "left, right, ... or shift".
std::string KeyNameList();

}  // namespace app
