#pragma once

#include "engine/core/behaviour.h"
#include "engine/reflect/component_builder_fwd.h"
#include "game/stack/stack_types.h"

namespace game {

// The root of a version template; its children, in sibling order, are the cake's layers, and the
// ones active in the template are the layers that show at first.
class Version : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<Version>& type);

    VersionName versionName = VersionName::Version1;
};

}  // namespace game
