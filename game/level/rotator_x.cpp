#include "game/level/rotator_x.h"

#include "engine/core/random_generator.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/reflect/component_builder.h"

namespace game {

void RotatorX::Awake() {
    speed = engine::Random::Range(minSpeed, maxSpeed);
    if (randomizeDirection) {
        // A draw below 5 spins it backwards: 4 gives -1, while 5 gives 1.
        const int r = engine::Random::Range(0, 10);
        sign = r < 5 ? -1 : 1;
    } else {
        sign = 1;
    }
}

void RotatorX::Update() {
    transform()->Rotate(axis, speed * static_cast<float>(sign) * engine::Time::deltaTime(),
                        engine::Space::Self);
}

void RotatorX::Describe(engine::ComponentBuilder<RotatorX>& type) {
    type.Field("minSpeed", &RotatorX::minSpeed)
        .Field("maxSpeed", &RotatorX::maxSpeed)
        .Field("axis", &RotatorX::axis)
        .Field("randomizeDirection", &RotatorX::randomizeDirection);
}

}  // namespace game
