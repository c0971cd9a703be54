#include "game/level/pendulum.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/rotation.h"
#include "engine/reflect/component_builder.h"

namespace game {

void Pendulum::Update() {
    angle = MaxAngleDeflection * std::sin(engine::Time::time() * SpeedOfPendulum);
    transform()->SetLocalRotation(engine::Rotation::Euler(axis * angle));
}

void Pendulum::Describe(engine::ComponentBuilder<Pendulum>& type) {
    type.Field("MaxAngleDeflection", &Pendulum::MaxAngleDeflection)
        .Field("SpeedOfPendulum", &Pendulum::SpeedOfPendulum)
        .Field("axis", &Pendulum::axis);
}

}  // namespace game
