#include "game/level/obstacle_components.h"

#include "engine/reflect/component_registry.h"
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
    ComponentRegistry::Register<SpikeSmooth>("SpikeSmooth");
    ComponentRegistry::Register<Hammer>("Hammer");
    ComponentRegistry::Register<Masher>("Masher");
    ComponentRegistry::Register<Saturn>("Saturn");
}

}  // namespace game
