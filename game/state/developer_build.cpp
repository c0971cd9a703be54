#include "game/state/developer_build.h"

#include "engine/core/world.h"

namespace game {

bool DeveloperBuild::Active() {
    return engine::World::Current().Service<DeveloperBuild>() != nullptr;
}

}  // namespace game
