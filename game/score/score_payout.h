#pragma once

#include "engine/math/types.h"

namespace game {

// What every pay-out point at the end of a level does: up to `coins` of the level's unpaid
// income is credited, the coins fly from its place on screen to the coin count when any were,
// and the score board sounds.
void PayOut(const engine::Vector3& worldPosition, int coins);

}  // namespace game
