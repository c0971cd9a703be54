#pragma once

#include "engine/core/component.h"
#include "engine/render/mesh_renderer.h"

namespace game {

// Points code at the renderer inside an instantiated model that it should texture or tint.
class GetMeshRenderer : public engine::Component {
  public:
    engine::Ref<engine::MeshRenderer> meshRenderer;
};

}  // namespace game
