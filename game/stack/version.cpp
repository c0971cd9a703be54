#include "game/stack/version.h"

#include "engine/reflect/component_builder.h"

namespace game {

void Version::Describe(engine::ComponentBuilder<Version>& type) {
    type.Field("versionName", &Version::versionName);
}

}  // namespace game
