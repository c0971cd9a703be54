#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine's developer log. printf-style because the portable targets lack std::format.
// Lines go to stderr unless a sink is installed (tests capture them this way).
class Log {
  public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Info(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    static void Warning(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    static void Error(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

    // Returns the sink that was installed before, so a scope can restore it.
    static Sink SetSink(Sink sink);
};

}  // namespace engine
