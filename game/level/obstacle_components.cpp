/*
 * Binds the obstacle and hazard classes to their content names, with one shared template for the
 * two slammers, which expose the same four fields.
 */
#include "game/level/obstacle_components.h"

#include <string>

#include "engine/reflect/component_registry.h"
#include "game/level/hammer.h"
#include "game/level/hole.h"
#include "game/level/masher.h"
#include "game/level/obstacle.h"
#include "game/level/saturn.h"
#include "game/level/spike_smooth.h"

namespace game {

using engine::ComponentRegistry;

namespace {

// T must have all four members. Masher inherits them, so &T::speed there is a pointer to a base
// class member, which Field has to accept for T.
template <class T>
void RegisterSlammer(const std::string& name) {
    ComponentRegistry::Register<T>(name)
        .Field("MaxRange", &T::MaxRange)
        .Field("speed", &T::speed)
        .Field("axis", &T::axis)
        .Field("hitVFX", &T::hitVFX);
}

}  // namespace

void RegisterObstacleComponents() {
    ComponentRegistry::Register<Obstacle>("Obstacle");
    ComponentRegistry::Register<Hole>("Hole");
    ComponentRegistry::Register<SpikeSmooth>("SpikeSmooth")
        .Field("smoothPart", &SpikeSmooth::smoothPart);
    // Hammer has no fields: its angle and timing are constants in its own source.
    ComponentRegistry::Register<Hammer>("Hammer");
    RegisterSlammer<Masher>("Masher");
    RegisterSlammer<Saturn>("Saturn");
}

}  // namespace game
