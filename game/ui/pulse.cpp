/*
 * Starts one endless tween that eases the object's scale to and fro.
 */
#include "game/ui/pulse.h"

#include "engine/tween/tween.h"

namespace game {

void Pulse::Start() {
    engine::Tweens::Scale(transform(), scale, duration)
        .Eased(engine::Ease::InOutSine)
        .Looped(-1, engine::LoopMode::PingPong);
}

}  // namespace game
