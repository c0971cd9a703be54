#pragma once

#include "engine/core/component.h"
#include "engine/reflect/component_builder_fwd.h"

namespace engine {

class Camera;

// Makes its object and everything under it see-through while it passes between the camera and
// what the player follows: a gate's sign sweeping down over the stack of cakes would hide the
// front ones for a third of a second. Goes by the depth of the object's place along the
// camera's view: solid from `startDepth` out, `opacity` at `fullDepth` and nearer, in between
// in proportion. Only how it is drawn changes; what it touches stays.
class OccluderFade : public Component {
  public:
    static void Describe(ComponentBuilder<OccluderFade>& type);

    float startDepth = 14.0f;
    float fullDepth = 10.0f;
    float opacity = 0.3f;

    // The share of its colours' opacity the object keeps, seen by `camera`.
    float OpacityFor(const Camera& camera) const;
};

}  // namespace engine
