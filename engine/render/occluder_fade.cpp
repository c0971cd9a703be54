#include "engine/render/occluder_fade.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/core/transform.h"
#include "engine/reflect/component_builder.h"
#include "engine/render/camera.h"

namespace engine {

float OccluderFade::OpacityFor(const Camera& camera) const {
    const Transform* eye = camera.transform();
    const float depth = glm::dot(transform()->position() - eye->position(), eye->forward());
    // A range given backwards fades at its start, as a step.
    const float span = std::max(startDepth - fullDepth, 1e-4f);
    const float solid = std::clamp((depth - fullDepth) / span, 0.0f, 1.0f);
    return opacity + (1.0f - opacity) * solid;
}

void OccluderFade::Describe(ComponentBuilder<OccluderFade>& type) {
    type.Field("startDepth", &OccluderFade::startDepth)
        .Field("fullDepth", &OccluderFade::fullDepth)
        .Field("opacity", &OccluderFade::opacity);
}

}  // namespace engine
