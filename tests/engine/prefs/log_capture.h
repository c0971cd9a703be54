#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace engine::prefs_test {

// Collects the warnings logged during its scope instead of printing them.
class LogCapture {
  public:
    LogCapture()
        : previous_(Log::SetSink([this](LogLevel level, const std::string& line) {
              if (level != LogLevel::Info) {
                  warnings_.push_back(line);
              }
          })) {}
    ~LogCapture() { Log::SetSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Warnings and errors, in the order they were logged.
    const std::vector<std::string>& Warnings() const { return warnings_; }

  private:
    Log::Sink previous_;
    std::vector<std::string> warnings_;
};

}  // namespace engine::prefs_test
