#include "game/stack/collectable_layer.h"

#include "engine/reflect/component_builder.h"

namespace game {

void CollectableLayer::Describe(engine::ComponentBuilder<CollectableLayer>& type) {
    type.Field("wealth", &CollectableLayer::wealth);
}

}  // namespace game
