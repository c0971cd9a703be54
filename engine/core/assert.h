#pragma once

// Programming errors, not content errors: a broken precondition stops the program at once with
// its place and why, instead of corrupting the frame. On in every build that tests run (debug,
// sanitizers, release with debug info); only a shipping build that defines CAKERUN_NO_ASSERTS
// compiles the checks out. Content and input errors never come here: they are Results.
#if defined(CAKERUN_NO_ASSERTS)
#define CAKERUN_ASSERT(condition, message) static_cast<void>(0)
#else
#define CAKERUN_ASSERT(condition, message) \
    ((condition) ? static_cast<void>(0)    \
                 : ::engine::detail::AssertionFailed(#condition, (message), __FILE__, __LINE__))
#endif

namespace engine::detail {

[[noreturn]] void AssertionFailed(const char* condition, const char* message, const char* file,
                                  int line);

}  // namespace engine::detail
