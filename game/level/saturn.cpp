/*
 * Builds an endless two-step sequence: an eased glide out, then a faster linear slam to the
 * opposite end that fires the hit effect on arrival.
 */
#include "game/level/saturn.h"

#include "engine/core/transform.h"

namespace game {

using engine::Ease;
using engine::Tweens;

namespace {

// Divided by `speed` to give seconds: at speed 2 the glide takes 5 and the slam 1.
constexpr float MoveOutPace = 10.0f;
constexpr float SlamPace = 2.0f;

}  // namespace

void Saturn::Start() {
    engine::Transform* t = transform();
    seq =
        Tweens::Sequence(this)
            .Then(Tweens::LocalMove(t, MaxRange * axis, MoveOutPace / speed).Eased(Ease::InOutSine))
            .Then(Tweens::LocalMove(t, -MaxRange * axis, SlamPace / speed)
                      .Eased(Ease::Linear)
                      .WhenDone([this] { PlayHit(); }))
            .Looped(-1);
}

}  // namespace game
