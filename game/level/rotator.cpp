#include "game/level/rotator.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/reflect/component_builder.h"

namespace game {

void Rotator::Update() {
    transform()->Rotate(engine::Vector3(0.0f, 0.0f, 1.0f), speed * engine::Time::deltaTime(),
                        engine::Space::Self);
}

void Rotator::Describe(engine::ComponentBuilder<Rotator>& type) {
    type.Field("speed", &Rotator::speed);
}

}  // namespace game
