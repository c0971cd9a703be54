#include "engine/platform/audio_library_messages.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <set>
#include <vector>

#include "engine/core/log.h"

#if CAKERUN_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

namespace engine {
namespace {

// Shown in full in the line that sums them up; the rest are only counted.
constexpr std::size_t kShown = 2;

struct Kept {
    std::mutex mutex;
    bool keeping = false;
    // Distinct messages in the order they came: the library repeats itself for each device name
    // it tries.
    std::vector<std::string> messages;
    std::set<std::string> logged;
};

Kept& State() {
    static Kept kept;
    return kept;
}

#if CAKERUN_HAVE_ALSA
void FromAlsa(const char* file, int line, const char* function, int err, const char* fmt, ...) {
    static_cast<void>(file);
    static_cast<void>(line);
    static_cast<void>(function);
    char buffer[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(buffer, sizeof buffer, fmt, args);
    va_end(args);
    std::string message = buffer;
    if (err != 0) {
        message += std::string(" (") + snd_strerror(err) + ")";
    }
    AudioLibraryMessages::Receive("ALSA: " + message);
}
#endif

void Route() {
#if CAKERUN_HAVE_ALSA
    static const bool routed = [] {
        snd_lib_error_set_handler(&FromAlsa);
        return true;
    }();
    static_cast<void>(routed);
#endif
}

}  // namespace

void AudioLibraryMessages::BeginKeeping() {
    Route();
    std::lock_guard<std::mutex> lock(State().mutex);
    State().keeping = true;
    State().messages.clear();
}

std::string AudioLibraryMessages::EndKeeping() {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().keeping = false;
    const std::vector<std::string> messages = std::move(State().messages);
    State().messages.clear();
    std::string text;
    for (std::size_t i = 0; i < messages.size() && i < kShown; ++i) {
        text += (i == 0 ? "" : "; ") + messages[i];
    }
    if (messages.size() > kShown) {
        text += "; and " + std::to_string(messages.size() - kShown) + " more like them";
    }
    return text;
}

void AudioLibraryMessages::Receive(const std::string& message) {
    std::lock_guard<std::mutex> lock(State().mutex);
    if (State().keeping) {
        std::vector<std::string>& kept = State().messages;
        if (std::find(kept.begin(), kept.end(), message) == kept.end()) {
            kept.push_back(message);
        }
        return;
    }
    // A running device's watcher asks the library again and again: each message once.
    if (State().logged.insert(message).second) {
        Log::Warning("sound: %s", message.c_str());
    }
}

}  // namespace engine
