#pragma once

#include "engine/math/types.h"

namespace game {

// What every pay-out point at the end of a level does: coins fly from its place on screen to
// the coin count, the coins are credited, and the score board sounds.
void PayOut(const engine::Vector3& worldPosition, int coins);

}  // namespace game
