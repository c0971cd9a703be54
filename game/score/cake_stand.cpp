/*
 * Brings the lid's local height and rotation to zero together in 0.2 seconds, so the closed pose
 * is the one defined by its parent.
 */
#include "game/score/cake_stand.h"

#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace game {

void CakeStand::CloseLid() {
    engine::Transform* lid = transform();
    engine::Tweens::Sequence(this)
        .Then(engine::Tweens::LocalMoveY(lid, 0.0f, 0.2f).Eased(engine::Ease::Linear))
        .With(engine::Tweens::LocalRotateEuler(lid, engine::Vector3(0.0f), 0.2f)
                  .Eased(engine::Ease::Linear));
}

}  // namespace game
