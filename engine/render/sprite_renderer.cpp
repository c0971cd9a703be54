#include "engine/render/sprite_renderer.h"

#include "engine/reflect/component_builder.h"
#include "engine/render/render_components.h"

namespace engine {

void SpriteRenderer::Describe(ComponentBuilder<SpriteRenderer>& type) {
    type.Field("sprite", &SpriteRenderer::sprite, CheckPicturePath)
        .Field("color", &SpriteRenderer::color)
        .Field("size", &SpriteRenderer::size)
        .Field("overlay", &SpriteRenderer::overlay);
}

}  // namespace engine
