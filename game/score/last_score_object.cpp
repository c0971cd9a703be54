#include "game/score/last_score_object.h"

namespace game {

void LastScoreObject::Awake() {
    instance.Claim(*this);
}

void LastScoreObject::OnDestroy() {
    instance.Release(*this);
}

}  // namespace game
