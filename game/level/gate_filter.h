#pragma once

#include "engine/core/component.h"

namespace game {

class BaseCollectable;

// The cake behind a collider that entered a gate, or null when the gate must ignore it: only
// cakes count, and only when `collideWith` names their layer and nothing else. A mask with two
// layers is a content mistake that should show as an inert gate, not as a gate for both.
BaseCollectable* AcceptedCake(const engine::Component& collider, int collideWith);

// The first half of the rule alone, for gates that treat every cake whatever its state.
BaseCollectable* TaggedCake(const engine::Component& collider);

}  // namespace game
