#include "engine/render/outline.h"

#include "engine/reflect/component_builder.h"

namespace engine {

void Outline::Describe(ComponentBuilder<Outline>& type) {
    type.Field("effectColor", &Outline::effectColor)
        .Field("effectDistance", &Outline::effectDistance);
}

}  // namespace engine
