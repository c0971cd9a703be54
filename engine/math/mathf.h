#pragma once

namespace engine {

// Scalar helpers with the conventions designers expect: interpolation factors clamp to [0, 1],
// angles are in degrees.
class Mathf {
  public:
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;

    static float Clamp(float value, float min, float max);
    static int Clamp(int value, int min, int max);
    static float Clamp01(float value);
    static float Lerp(float a, float b, float t);
    static float LerpUnclamped(float a, float b, float t);
    // Interpolates along the shorter way round the circle.
    static float LerpAngle(float a, float b, float t);
    static float MoveTowards(float current, float target, float maxDelta);
    // The signed difference b - a folded into [-180, 180].
    static float DeltaAngle(float a, float b);
    // Wraps t into [0, length).
    static float Repeat(float t, float length);
    static bool Approximately(float a, float b);
};

}  // namespace engine
