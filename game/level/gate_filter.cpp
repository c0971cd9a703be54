/*
 * Turns a collider into the cake on its object, either by tag alone or by layer and then tag.
 */
#include "game/level/gate_filter.h"

#include <cstdint>

#include "engine/core/game_object.h"
#include "game/stack/base_collectable.h"
#include "game/state/constant_params.h"

namespace game {

BaseCollectable* TaggedCake(const engine::Component& collider) {
    if (!collider.CompareTag(ConstantParams::CollectableTag)) {
        return nullptr;
    }
    return collider.gameObject()->GetComponent<BaseCollectable>();
}

BaseCollectable* AcceptedCake(const engine::Component& collider, int collideWith) {
    const int layer = collider.gameObject()->layer;
    // Shifting a 32-bit one by a negative count or by 32 or more is undefined, so such layers are
    // refused before the shift below.
    if (layer < 0 || layer > 31) {
        return nullptr;
    }
    // Unsigned, so that a mask naming layer 31 compares as the designer wrote it.
    if (static_cast<std::uint32_t>(collideWith) != (std::uint32_t{1} << layer)) {
        return nullptr;
    }
    return TaggedCake(collider);
}

}  // namespace game
