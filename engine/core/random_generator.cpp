/*
 * Produces repeatable random numbers from four 32-bit state words filled from one 64-bit seed.
 * Every draw ends in NextU32, which steps that state, so adding, removing or reordering calls
 * changes all later results. The static Random functions share the current world's generator and
 * therefore one sequence.
 */
#include "engine/core/random_generator.h"

#include "engine/core/world.h"

namespace engine {
namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must lie between 1 and 31; at 0 the right shift by 32 would be undefined.
std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

}  // namespace

void RandomGenerator::Seed(std::uint64_t seed) {
    const std::uint64_t a = SplitMix(seed);
    // SplitMix has advanced seed, and it maps different inputs to different outputs, so a and b
    // cannot both be zero. An all-zero state would yield zeros forever.
    const std::uint64_t b = SplitMix(seed);
    state_[0] = static_cast<std::uint32_t>(a);
    state_[1] = static_cast<std::uint32_t>(a >> 32);
    state_[2] = static_cast<std::uint32_t>(b);
    state_[3] = static_cast<std::uint32_t>(b >> 32);
}

std::uint32_t RandomGenerator::NextU32() {
    const std::uint32_t result = Rotl(state_[1] * 5, 7) * 9;
    const std::uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 11);
    return result;
}

int RandomGenerator::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    // Widened first, because max - min can overflow an int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Lemire's multiply-and-reject keeps every value of the range equally likely.
    std::uint64_t product = static_cast<std::uint64_t>(NextU32()) * span;
    std::uint32_t low = static_cast<std::uint32_t>(product);
    if (low < span) {
        // This is 2^32 modulo span, 4 for a span of 6: low values 0 to 3 are redrawn. The outer
        // test spares most draws the division when the span is small.
        const std::uint32_t threshold = static_cast<std::uint32_t>((0x100000000ull - span) % span);
        while (low < threshold) {
            product = static_cast<std::uint64_t>(NextU32()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    // The high half is the offset: a draw of 3000000000 with span 6 gives 18000000000, whose high
    // half is 4, so min 1 returns 5.
    return static_cast<int>(min + static_cast<std::int64_t>(product >> 32));
}

float RandomGenerator::Value() {
    // 24 bits over 2^24 - 1 reach both 0 and 1 exactly.
    return static_cast<float>(NextU32() >> 8) / 16777215.0f;
}

float RandomGenerator::Range(float min, float max) {
    // In float, min + (max - min) * 1 can land one step past max; in double the error is far
    // below a float step, so the result rounds back onto the ends.
    return static_cast<float>(min + (static_cast<double>(max) - min) * Value());
}

Vector2 RandomGenerator::InsideUnitCircle() {
    // Points in the square's corners are redrawn, which keeps the spread even over the disc.
    for (;;) {
        const Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) {
            return p;
        }
    }
}

int Random::Range(int min, int max) {
    return World::Current().random.Range(min, max);
}
float Random::Range(float min, float max) {
    return World::Current().random.Range(min, max);
}
float Random::value() {
    return World::Current().random.Value();
}
Vector2 Random::insideUnitCircle() {
    return World::Current().random.InsideUnitCircle();
}

}  // namespace engine
