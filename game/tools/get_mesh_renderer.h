#pragma once

#include "engine/core/component.h"
#include "engine/reflect/component_builder_fwd.h"
#include "engine/render/mesh_renderer.h"

namespace game {

// Points code at the renderer inside an instantiated model that it should texture or tint.
class GetMeshRenderer : public engine::Component {
  public:
    static void Describe(engine::ComponentBuilder<GetMeshRenderer>& type);

    engine::Ref<engine::MeshRenderer> meshRenderer;
};

}  // namespace game
