/*
 * Draws the animator's speed once, in Awake, between 0.8 and 1.2; without an animator nothing
 * happens.
 */
#include "game/level/head.h"

#include "engine/core/random_generator.h"

namespace game {

void Head::Awake() {
    anim = GetComponent<engine::Animator>();
    if (engine::Animator* animator = anim.Get()) {
        animator->speed = engine::Random::Range(0.8f, 1.2f);
    }
}

}  // namespace game
