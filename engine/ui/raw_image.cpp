#include "engine/ui/raw_image.h"

#include "engine/reflect/component_builder.h"

namespace engine {

void RawImage::Describe(ComponentBuilder<RawImage>& type) {
    type.Field("texture", &RawImage::texture)
        .Field("color", &RawImage::color)
        .Field("raycastTarget", &RawImage::raycastTarget);
}

}  // namespace engine
