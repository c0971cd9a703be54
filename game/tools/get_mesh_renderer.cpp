#include "game/tools/get_mesh_renderer.h"

#include "engine/reflect/component_builder.h"

namespace game {

void GetMeshRenderer::Describe(engine::ComponentBuilder<GetMeshRenderer>& type) {
    type.Field("meshRenderer", &GetMeshRenderer::meshRenderer);
}

}  // namespace game
