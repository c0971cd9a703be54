/*
 * Formats printf-style messages and passes each to the installed sink, or to stderr when there is
 * none. One mutex covers both writing and swapping the sink, and it stays locked while the sink
 * runs, so a sink must not log or call SetSink itself.
 */
#include "engine/core/log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {
namespace {

std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}

Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

void Write(LogLevel level, const char* fmt, va_list args) {
    // Longer messages are cut to 1023 characters plus the terminator.
    char buffer[1024];
    std::vsnprintf(buffer, sizeof buffer, fmt, args);
    // The advertising stand-in logs from its own thread, so the sink is guarded.
    std::lock_guard<std::mutex> lock(SinkMutex());
    if (CurrentSink()) {
        CurrentSink()(level, buffer);
        return;
    }
    // Indexed by LogLevel, so the order must match the enum.
    static const char* const prefix[] = {"", "warning: ", "error: "};
    std::fprintf(stderr, "cakerun: %s%s\n", prefix[static_cast<int>(level)], buffer);
}

}  // namespace

// A macro, because va_start must run in the variadic function itself.
#define CAKERUN_LOG_BODY(level) \
    va_list args;               \
    va_start(args, fmt);        \
    Write(level, fmt, args);    \
    va_end(args)

void Log::Info(const char* fmt, ...) {
    CAKERUN_LOG_BODY(LogLevel::Info);
}
void Log::Warning(const char* fmt, ...) {
    CAKERUN_LOG_BODY(LogLevel::Warning);
}
void Log::Error(const char* fmt, ...) {
    CAKERUN_LOG_BODY(LogLevel::Error);
}

#undef CAKERUN_LOG_BODY

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard<std::mutex> lock(SinkMutex());
    return std::exchange(CurrentSink(), std::move(sink));
}

}  // namespace engine
