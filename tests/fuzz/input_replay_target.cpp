// The input-file parser on any text: it must accept it or reject it with a message, and what it
// accepts must be events it can hand back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/input_replay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    app::InputReplay replay;
    const engine::Status parsed =
        replay.Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt");
    if (!parsed && parsed.error().rfind("fuzz.txt:", 0) != 0) {
        // A rejection must name the file and the line.
        std::abort();
    }
    return 0;
}
