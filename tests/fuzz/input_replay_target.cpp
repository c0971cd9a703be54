// The input-file parser on any text: it must accept it or reject it with a message, and what it
// accepts, written back as a recording writes it, must read back to the same input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/input_lines.h"
#include "app/input_replay.h"

namespace {

// The frames that hold anything, up to a bound: a hostile frame number would make a walk over
// every frame endless.
constexpr long long MaxFramesWalked = 4096;

std::string WrittenBack(const app::InputReplay& replay) {
    std::string text;
    for (long long frame = 1; frame <= MaxFramesWalked; ++frame) {
        const auto dt = replay.FrameTimeAt(frame);
        if (dt && (frame == 1 || replay.FrameTimeAt(frame - 1) != dt)) {
            text += app::FrameTimeLine(frame, *dt);
        }
        for (const engine::PointerEvent& event : replay.EventsAt(frame)) {
            text += app::PointerLine(frame, event);
        }
        for (const engine::KeyEvent& event : replay.KeysAt(frame)) {
            text += app::KeyLine(frame, event);
        }
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    app::InputReplay replay;
    const engine::Status parsed =
        replay.Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt");
    if (!parsed) {
        // A rejection must name the file and the line.
        if (parsed.error().rfind("fuzz.txt:", 0) != 0) {
            std::abort();
        }
        return 0;
    }
    const std::string written = WrittenBack(replay);
    app::InputReplay again;
    if (!again.Parse(written, "written.txt") || WrittenBack(again) != written) {
        std::abort();
    }
    return 0;
}
