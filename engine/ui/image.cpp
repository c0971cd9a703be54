#include "engine/ui/image.h"

#include "engine/reflect/component_builder.h"
#include "engine/render/render_components.h"

namespace engine {

void Image::Describe(ComponentBuilder<Image>& type) {
    type.Field("sprite", &Image::sprite, CheckPicturePath)
        .Field("color", &Image::color)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillCenter", &Image::fillCenter)
        .Field("raycastTarget", &Image::raycastTarget);
}

}  // namespace engine
