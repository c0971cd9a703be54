#include "engine/core/assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine::detail {

void AssertionFailed(const char* condition, const char* message, const char* file, int line) {
    // Straight to stderr: the log sink may be what broke, and a death test reads stderr.
    std::fprintf(stderr, "cakerun: assertion failed at %s:%d: %s (%s)\n", file, line, message,
                 condition);
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine::detail
