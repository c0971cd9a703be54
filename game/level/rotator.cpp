/*
 * Turns the object a little each frame, scaling by frame time so the pace does not depend on the
 * frame rate.
 */
#include "game/level/rotator.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace game {

void Rotator::Update() {
    transform()->Rotate(engine::Vector3(0.0f, 0.0f, 1.0f), speed * engine::Time::deltaTime(),
                        engine::Space::Self);
}

}  // namespace game
