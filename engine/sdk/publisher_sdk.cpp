/*
 * Counts and logs setup calls in one process-wide number, which lasts until ResetForTests clears
 * it.
 */
#include "engine/sdk/publisher_sdk.h"

#include "engine/core/log.h"

namespace engine {
namespace {
int setupCount = 0;
}

void PublisherSdk::Setup() {
    ++setupCount;
    Log::Info("publisher SDK set up");
}

int PublisherSdk::SetupCount() {
    return setupCount;
}

void PublisherSdk::ResetForTests() {
    setupCount = 0;
}

}  // namespace engine
