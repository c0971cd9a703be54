/*
 * Computes the angle afresh from the game clock each frame, so nothing accumulates, and replaces
 * the local rotation outright.
 */
#include "game/level/pendulum.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/rotation.h"

namespace game {

void Pendulum::Update() {
    angle = MaxAngleDeflection * std::sin(engine::Time::time() * SpeedOfPendulum);
    transform()->SetLocalRotation(engine::Rotation::Euler(axis * angle));
}

}  // namespace game
