#include "app/input_replay.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "app/input_lines.h"
#include "engine/reflect/json_excerpt.h"
#include "engine/reflect/readable_file.h"

namespace app {
namespace {

template <class T>
const std::vector<T>& At(const std::map<long long, std::vector<T>>& byFrame, long long frame) {
    static const std::vector<T> none;
    const auto it = byFrame.find(frame);
    return it == byFrame.end() ? none : it->second;
}

}  // namespace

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

engine::Status InputReplay::Parse(const std::string& text, const std::string& sourceName) {
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    long long lastFrame = 0;
    while (std::getline(lines, line)) {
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
        try {
            std::size_t used = 0;
            frame = std::stoll(first, &used);
            if (used != first.size()) {
                throw std::invalid_argument(first);
            }
        } catch (const std::exception&) {
            return engine::Fail(where + "expected a frame number, got " + engine::Quoted(first));
        }
        if (frame < 1) {
            return engine::Fail(where + "frames count from 1, got " + engine::Quoted(first));
        }
        if (frame < lastFrame) {
            return engine::Fail(where + "frame " + engine::Quoted(first) + " comes after frame " +
                                std::to_string(lastFrame));
        }
        if (const engine::Status read = ParseLine(frame, fields, where); !read) {
            return read;
        }
        lastFrame = frame;
    }
    return {};
}

engine::Status InputReplay::ParseLine(long long frame, std::istringstream& fields,
                                      const std::string& where) {
    std::string action;
    std::string extra;
    fields >> action;
    if (action == "press" || action == "move" || action == "release") {
        float x = 0.0f;
        float y = 0.0f;
        if (!(fields >> x >> y) || (fields >> extra)) {
            return engine::Fail(where + "expected 'FRAME " + action + " X Y'");
        }
        const engine::PointerAction kind = action == "press"  ? engine::PointerAction::Press
                                           : action == "move" ? engine::PointerAction::Move
                                                              : engine::PointerAction::Release;
        events_[frame].push_back({kind, {x, y}});
        return {};
    }
    if (action == "keydown" || action == "keyup") {
        std::string name;
        if (!(fields >> name) || (fields >> extra)) {
            return engine::Fail(where + "expected 'FRAME " + action + " KEY'");
        }
        const std::optional<engine::KeyCode> key = KeyNamed(name);
        if (!key) {
            return engine::Fail(where + "unknown key " + engine::Quoted(name) + " (" +
                                KeyNameList() + ")");
        }
        keys_[frame].push_back({*key, action == "keydown"});
        return {};
    }
    if (action == "dt") {
        float seconds = 0.0f;
        if (!(fields >> seconds) || (fields >> extra)) {
            return engine::Fail(where + "expected 'FRAME dt SECONDS'");
        }
        // The bounds of --dt.
        if (!(seconds > 0.0f) || seconds > 1.0f) {
            return engine::Fail(where + "a frame time is between 0 and 1 seconds");
        }
        frameTimes_[frame] = seconds;
        return {};
    }
    return engine::Fail(where + "unknown action " + engine::Quoted(action) +
                        " (press, move, release, keydown, keyup or dt)");
}

const std::vector<engine::PointerEvent>& InputReplay::EventsAt(long long frame) const {
    return At(events_, frame);
}

const std::vector<engine::KeyEvent>& InputReplay::KeysAt(long long frame) const {
    return At(keys_, frame);
}

std::optional<float> InputReplay::FrameTimeAt(long long frame) const {
    auto it = frameTimes_.upper_bound(frame);
    if (it == frameTimes_.begin()) {
        return std::nullopt;
    }
    return std::prev(it)->second;
}

std::size_t InputReplay::EventCount() const {
    std::size_t n = 0;
    for (const auto& [frame, list] : events_) {
        n += list.size();
    }
    for (const auto& [frame, list] : keys_) {
        n += list.size();
    }
    return n;
}

}  // namespace app
