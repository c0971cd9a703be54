/*
 * Turns a frame's dt into game time, which the static getters read from the current World.
 */
#include "engine/core/time.h"

#include <algorithm>

#include "engine/core/world.h"

namespace engine {

void TimeState::Advance(float dt) {
    // A two-second stall counts as 1/3 s, and a negative dt as 0, so time never runs backwards.
    deltaTime = std::clamp(dt, 0.0f, Time::MaximumDeltaTime);
    // An exponential average keeps one slow frame from jerking whatever moves by it.
    smoothDeltaTime =
        frameCount == 0 ? deltaTime : smoothDeltaTime + (deltaTime - smoothDeltaTime) * 0.2f;
    time += deltaTime;
    // Counted last, because the smoothing above tests for frame 0.
    ++frameCount;
}

float Time::deltaTime() {
    return World::Current().time.deltaTime;
}
float Time::smoothDeltaTime() {
    return World::Current().time.smoothDeltaTime;
}
float Time::time() {
    return static_cast<float>(World::Current().time.time);
}
double Time::timeAsDouble() {
    return World::Current().time.time;
}
long long Time::frameCount() {
    return World::Current().time.frameCount;
}

}  // namespace engine
