#include "engine/render/light.h"

#include "engine/reflect/component_builder.h"

namespace engine {

void Light::Describe(ComponentBuilder<Light>& type) {
    type.Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("ambientColor", &Light::ambientColor)
        .Field("fog", &Light::fog)
        .Field("fogStart", &Light::fogStart)
        .Field("fogEnd", &Light::fogEnd);
}

}  // namespace engine
