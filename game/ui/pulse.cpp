#include "game/ui/pulse.h"

#include "engine/reflect/component_builder.h"
#include "engine/tween/tween.h"

namespace game {

void Pulse::Start() {
    engine::Tweens::Scale(transform(), scale, duration)
        .Eased(engine::Ease::InOutSine)
        .Looped(-1, engine::LoopMode::PingPong);
}

void Pulse::Describe(engine::ComponentBuilder<Pulse>& type) {
    type.Field("scale", &Pulse::scale).Field("duration", &Pulse::duration);
}

}  // namespace game
