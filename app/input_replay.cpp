/*
 * Turns a text file of pointer events into lists keyed by frame number. Load reads the whole file
 * and passes it to Parse, which checks it line by line and stops at the first bad one. EventsAt
 * then serves the events one frame at a time while the game runs.
 */
#include "app/input_replay.h"

#include <fstream>
#include <sstream>

#include "engine/reflect/json_excerpt.h"
#include "engine/reflect/readable_file.h"

namespace app {

engine::Status InputReplay::Load(const std::string& path) {
    if (const engine::Status readable = engine::CheckReadableFile(path); !readable) {
        return readable;
    }
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    if (file.bad()) {
        return engine::Fail(path + ": reading the input file failed");
    }
    return Parse(text.str(), path);
}

// Events are stored as their lines pass, so after a failure those of the earlier lines remain in
// events_. A second call adds to what is already there.
engine::Status InputReplay::Parse(const std::string& text, const std::string& sourceName) {
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    long long lastFrame = 0;
    while (std::getline(lines, line)) {
        // Counted before comments and blank lines are dropped, so messages give the line number an
        // editor shows.
        ++lineNumber;
        if (const auto hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        std::istringstream fields(line);
        std::string first;
        if (!(fields >> first)) {
            continue;
        }
        const std::string where = sourceName + ":" + std::to_string(lineNumber) + ": ";
        long long frame = 0;
        std::string action;
        float x = 0.0f;
        float y = 0.0f;
        std::string extra;
        try {
            std::size_t used = 0;
            frame = std::stoll(first, &used);
            // std::stoll stops at the first character it cannot use: "30x" gives 30 with used at 2
            // of 3, so it is refused. The throw joins the library's own exceptions for text
            // without digits and for overflow.
            if (used != first.size()) {
                throw std::invalid_argument(first);
            }
        } catch (const std::exception&) {
            return engine::Fail(where + "expected a frame number, got " + engine::Quoted(first));
        }
        if (frame < 1) {
            return engine::Fail(where + "frames count from 1, got " + engine::Quoted(first));
        }
        // Equal frames pass, so several events can share one; only going back, such as 30 after
        // 31, is refused.
        if (frame < lastFrame) {
            return engine::Fail(where + "frame " + engine::Quoted(first) + " comes after frame " +
                                std::to_string(lastFrame));
        }
        // All three fields must read, and a further word on the line is an error too.
        if (!(fields >> action >> x >> y) || (fields >> extra)) {
            return engine::Fail(where + "expected 'FRAME press|move|release X Y'");
        }
        engine::PointerAction kind;
        if (action == "press") {
            kind = engine::PointerAction::Press;
        } else if (action == "move") {
            kind = engine::PointerAction::Move;
        } else if (action == "release") {
            kind = engine::PointerAction::Release;
        } else {
            return engine::Fail(where + "unknown action " + engine::Quoted(action) +
                                " (press, move or release)");
        }
        lastFrame = frame;
        events_[frame].push_back({kind, {x, y}});
    }
    return {};
}

const std::vector<engine::PointerEvent>& InputReplay::EventsAt(long long frame) const {
    // Shared by all frames without events, so a reference can be returned without adding an entry
    // to the map.
    static const std::vector<engine::PointerEvent> none;
    const auto it = events_.find(frame);
    return it == events_.end() ? none : it->second;
}

std::size_t InputReplay::EventCount() const {
    std::size_t n = 0;
    for (const auto& [frame, list] : events_) {
        n += list.size();
    }
    return n;
}

}  // namespace app
