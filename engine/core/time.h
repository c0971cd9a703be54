#pragma once

namespace engine {

// Game code never reads the clock; it reads these, which the frame loop sets from its dt.
class Time {
  public:
    static constexpr float MaximumDeltaTime = 1.0f / 3.0f;

    static float deltaTime();
    static float smoothDeltaTime();
    // Game time at the start of the current frame, in seconds.
    static float time();
    static double timeAsDouble();
    static long long frameCount();
};

struct TimeState {
    float deltaTime = 0.0f;
    float smoothDeltaTime = 0.0f;
    double time = 0.0;
    long long frameCount = 0;

    void Advance(float dt);
};

}  // namespace engine
