/*
 * Derives the position from absolute game time instead of adding up steps, so it does not drift,
 * and clearing `pause` resumes at the wave's current point.
 */
#include "game/level/yoyo.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace game {

void Yoyo::Update() {
    if (pause) {
        return;
    }
    range = MaxRange * std::sin(engine::Time::time() * speed);
    transform()->SetLocalPosition(range * axis);
}

}  // namespace game
