#include "game/level/slammer.h"

#include "engine/reflect/component_builder.h"

namespace game {

void Slammer::PlayHit() {
    if (engine::ParticleSystem* vfx = hitVFX.Get()) {
        vfx->Play();
    }
}

void Slammer::Describe(engine::ComponentBuilder<Slammer>& type) {
    type.Field("MaxRange", &Slammer::MaxRange)
        .Field("speed", &Slammer::speed)
        .Field("axis", &Slammer::axis)
        .Field("hitVFX", &Slammer::hitVFX);
}

}  // namespace game
