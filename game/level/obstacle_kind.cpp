#include "game/level/obstacle_kind.h"

#include "engine/core/component_type.h"
#include "engine/core/transform.h"
#include "game/level/hammer.h"
#include "game/level/slammer.h"

namespace game {

std::string ObstacleKind(const engine::Component& taker) {
    for (const engine::Transform* at = taker.transform(); at != nullptr; at = at->parent()) {
        if (const auto* hammer = at->GetComponent<Hammer>()) {
            return hammer->Type().name;
        }
        if (const auto* slammer = at->GetComponent<Slammer>()) {
            return slammer->Type().name;
        }
    }
    return taker.Type().name;
}

}  // namespace game
