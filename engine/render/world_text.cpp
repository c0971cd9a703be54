#include "engine/render/world_text.h"

#include "engine/reflect/component_builder.h"

namespace engine {

void WorldText::Describe(ComponentBuilder<WorldText>& type) {
    type.Field("text", &WorldText::text)
        .Field("characterSize", &WorldText::characterSize)
        .Field("color", &WorldText::color)
        .Field("alignment", &WorldText::alignment)
        .Field("overlay", &WorldText::overlay);
}

}  // namespace engine
