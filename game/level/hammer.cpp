/*
 * Builds one endless sequence of four local rotations, to 90 degrees, to 0, to -90 and to 0 again,
 * created with this component as its owner argument.
 */
#include "game/level/hammer.h"

#include "engine/core/transform.h"

namespace game {

using engine::Ease;
using engine::Tweens;
using engine::Vector3;

namespace {

// Seconds for each of the four turns, so changing it changes the whole cycle by four times as
// much.
constexpr float SwingDuration = 0.5f;
constexpr float SwingAngle = 90.0f;

}  // namespace

void Hammer::Start() {
    engine::Transform* t = transform();
    const Vector3 rest(0.0f, 0.0f, 0.0f);
    seq = Tweens::Sequence(this)
              .Then(Tweens::LocalRotateEuler(t, {0.0f, 0.0f, SwingAngle}, SwingDuration)
                        .Eased(Ease::OutBounce))
              .Then(Tweens::LocalRotateEuler(t, rest, SwingDuration).Eased(Ease::Linear))
              .Then(Tweens::LocalRotateEuler(t, {0.0f, 0.0f, -SwingAngle}, SwingDuration)
                        .Eased(Ease::OutBounce))
              .Then(Tweens::LocalRotateEuler(t, rest, SwingDuration).Eased(Ease::Linear))
              .Looped(-1);
}

}  // namespace game
