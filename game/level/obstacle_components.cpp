#include "game/level/obstacle_components.h"

#include "engine/assets/component_registry.h"
#include "game/level/hammer.h"
#include "game/level/hole.h"
#include "game/level/masher.h"
#include "game/level/obstacle.h"
#include "game/level/saturn.h"
#include "game/level/spike_smooth.h"

namespace game {

using engine::ComponentRegistry;

void RegisterObstacleComponents() {
    ComponentRegistry::Register<Obstacle>("Obstacle");
    ComponentRegistry::Register<Hole>("Hole");
    ComponentRegistry::Register<SpikeSmooth>("SpikeSmooth")
        .Field("smoothPart", &SpikeSmooth::smoothPart);
    ComponentRegistry::Register<Hammer>("Hammer");
    ComponentRegistry::Register<Masher>("Masher")
        .Field("MaxRange", &Masher::MaxRange)
        .Field("speed", &Masher::speed)
        .Field("axis", &Masher::axis)
        .Field("hitVFX", &Masher::hitVFX);
    ComponentRegistry::Register<Saturn>("Saturn")
        .Field("MaxRange", &Saturn::MaxRange)
        .Field("speed", &Saturn::speed)
        .Field("axis", &Saturn::axis)
        .Field("hitVFX", &Saturn::hitVFX);
}

}  // namespace game
