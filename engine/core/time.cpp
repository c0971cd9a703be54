#include "engine/core/time.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

void TimeState::Advance(float dt) {
    deltaTime = std::clamp(dt, 0.0f, Time::MaximumDeltaTime);
    // An exponential average keeps one slow frame from jerking whatever moves by it.
    smoothDeltaTime =
        frameCount == 0 ? deltaTime : smoothDeltaTime + (deltaTime - smoothDeltaTime) * 0.2f;
    time += deltaTime;
    ++frameCount;
}

float Time::deltaTime() {
    return Engine::Current().time.deltaTime;
}
float Time::smoothDeltaTime() {
    return Engine::Current().time.smoothDeltaTime;
}
float Time::time() {
    return static_cast<float>(Engine::Current().time.time);
}
double Time::timeAsDouble() {
    return Engine::Current().time.time;
}
long long Time::frameCount() {
    return Engine::Current().time.frameCount;
}

}  // namespace engine
