#pragma once

#include <vector>

#include "engine/physics/physics_world.h"

namespace engine {

// Raises the entries of a step's new overlaps on every enabled component of both objects, `a`'s
// side first. Called after the step, so a handler may move, disable or destroy anything: a pair
// whose side was destroyed by an earlier handler raises nothing more.
void RaiseTriggerEntries(const std::vector<TriggerContact>& contacts);

}  // namespace engine
