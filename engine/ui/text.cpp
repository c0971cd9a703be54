#include "engine/ui/text.h"

#include "engine/reflect/component_builder.h"

namespace engine {

void Text::Describe(ComponentBuilder<Text>& type) {
    type.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("color", &Text::color)
        .Field("alignment", &Text::alignment)
        .Field("shrinkToFit", &Text::shrinkToFit)
        .Field("raycastTarget", &Text::raycastTarget);
}

}  // namespace engine
