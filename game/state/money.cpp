#include "game/state/money.h"

#include <climits>

namespace game {
namespace {

// A sum or product of two 32-bit amounts is exact in 64 bits.
int Saturated(long long value) {
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

}  // namespace

int SaturatingAdd(int a, int b) {
    return Saturated(static_cast<long long>(a) + b);
}

int SaturatingMultiply(int a, int b) {
    return Saturated(static_cast<long long>(a) * b);
}

}  // namespace game
