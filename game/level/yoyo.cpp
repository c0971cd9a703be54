#include "game/level/yoyo.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/reflect/component_builder.h"

namespace game {

void Yoyo::Update() {
    if (pause) {
        return;
    }
    range = MaxRange * std::sin(engine::Time::time() * speed);
    transform()->SetLocalPosition(range * axis);
}

void Yoyo::Describe(engine::ComponentBuilder<Yoyo>& type) {
    type.Field("MaxRange", &Yoyo::MaxRange)
        .Field("speed", &Yoyo::speed)
        .Field("axis", &Yoyo::axis)
        .Field("pause", &Yoyo::pause);
}

}  // namespace game
