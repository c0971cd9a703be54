#include "game/level/circulator.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/reflect/component_builder.h"

namespace game {

void Circulator::Update() {
    timeCounter += engine::Time::deltaTime() * speed;
    x = std::sin(timeCounter);
    z = std::cos(timeCounter);
    const engine::Vector3 p = transform()->position();
    transform()->SetPosition(engine::Vector3(p.x + x * range, p.y, p.z + z * range));
}

void Circulator::Describe(engine::ComponentBuilder<Circulator>& type) {
    type.Field("range", &Circulator::range).Field("speed", &Circulator::speed);
}

}  // namespace game
