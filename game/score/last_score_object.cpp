/*
 * Publishes the object in Awake; one that wakes while `instance` is set leaves it alone.
 */
#include "game/score/last_score_object.h"

namespace game {

void LastScoreObject::Awake() {
    if (!instance) {
        instance = this;
    }
}

}  // namespace game
