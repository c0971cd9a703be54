/*
 * Swaps a line-collecting sink into the shared engine log and puts the previous one back on
 * destruction, so nested captures must end in reverse order.
 */
#include "support/engine_fixture.h"

#include <algorithm>

namespace testing_support {

LogCapture::LogCapture() {
    previous_ = engine::Log::SetSink(
        [this](engine::LogLevel, const std::string& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() {
    engine::Log::SetSink(previous_);
}

bool LogCapture::Contains(const std::string& fragment) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

}  // namespace testing_support
