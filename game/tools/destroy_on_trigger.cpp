/*
 * The trigger callback destroys the whole object, not just this component.
 */
#include "game/tools/destroy_on_trigger.h"

namespace game {

void DestroyOnTrigger::OnTriggerEnter2D(engine::Collider2D&) {
    Destroy(gameObject());
}

}  // namespace game
