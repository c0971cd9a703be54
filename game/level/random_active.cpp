/*
 * Switches all the object's children off and then one random child on, provided a game manager
 * exists and its current level has reached its threshold.
 */
#include "game/level/random_active.h"

#include "engine/core/game_object.h"
#include "engine/core/random_generator.h"
#include "engine/core/transform.h"
#include "game/state/game_manager.h"

namespace game {

void RandomActive::Start() {
    const GameManager* manager = GameManager::instance.Get();
    if (manager == nullptr || manager->CurrentLevel() < manager->activeRandomObstacleLevelNumber) {
        return;
    }
    engine::Transform* self = transform();
    const int count = self->childCount();
    for (int i = 0; i < count; ++i) {
        self->GetChild(i)->gameObject()->SetActive(false);
    }
    if (count == 0) {
        return;
    }
    // The upper bound is exclusive: with three children the draw is 0, 1 or 2.
    self->GetChild(engine::Random::Range(0, count))->gameObject()->SetActive(true);
}

}  // namespace game
