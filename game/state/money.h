#pragma once

namespace game {

// Money is 32-bit; a sum or product that would leave the range sticks at its end instead of
// wrapping to a negative fortune.
int SaturatingAdd(int a, int b);
int SaturatingMultiply(int a, int b);

}  // namespace game
