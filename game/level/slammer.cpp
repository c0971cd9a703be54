/*
 * Plays the impact effect on behalf of the derived obstacles; an unset effect is skipped.
 */
#include "game/level/slammer.h"

namespace game {

void Slammer::PlayHit() {
    if (engine::ParticleSystem* vfx = hitVFX.Get()) {
        vfx->Play();
    }
}

}  // namespace game
