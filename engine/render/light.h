#pragma once

#include <algorithm>

#include "engine/core/component.h"
#include "engine/math/types.h"
#include "engine/reflect/component_builder_fwd.h"

namespace engine {

// The sun: a directional light shining along its object's forward, with the scene's ambient
// light and distance fog (fading to the camera's horizon colour) beside it, since a level has one.
class Light : public Component {
  public:
    static void Describe(ComponentBuilder<Light>& type);

    Color color{1.0f, 0.97f, 0.92f, 1.0f};
    float intensity = 1.0f;
    Color ambientColor{0.55f, 0.52f, 0.5f, 1.0f};
    bool fog = false;
    float fogStart = 60.0f;
    float fogEnd = 180.0f;

    // How much of a surface at `depth` along the camera's view the fog covers, from 0 to 1; the
    // lit shader works it out the same way per pixel.
    float FogAt(float depth) const {
        return fog ? std::clamp((depth - fogStart) / std::max(fogEnd - fogStart, 0.001f), 0.0f,
                                1.0f)
                   : 0.0f;
    }
};

}  // namespace engine
