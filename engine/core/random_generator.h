#pragma once

#include <cstdint>

#include "engine/math/types.h"

namespace engine {

// A seeded generator of our own (xoshiro128**), so a seed gives the same game on every platform;
// the standard library's distributions differ between implementations.
class RandomGenerator {
  public:
    explicit RandomGenerator(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint32_t NextU32();
    // Uniform in [min, max); returns min when the range is empty.
    int Range(int min, int max);
    // Uniform in [min, max], both ends included.
    float Range(float min, float max);
    float Value();
    Vector2 InsideUnitCircle();

  private:
    std::uint32_t state_[4];
};

class Random {
  public:
    static int Range(int min, int max);
    static float Range(float min, float max);
    static float value();
    static Vector2 insideUnitCircle();
};

}  // namespace engine
