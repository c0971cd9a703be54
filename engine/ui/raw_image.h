#pragma once

#include <string>

#include "engine/reflect/component_builder_fwd.h"
#include "engine/ui/graphic.h"

namespace engine {

// A picture a camera draws each frame (its target texture), stretched over the element and
// tinted by `color`: a live view of a model on a card. Nothing shows in a frame in which no
// camera drew a picture of that name.
class RawImage : public Graphic {
  public:
    static void Describe(ComponentBuilder<RawImage>& type);

    std::string texture;
};

}  // namespace engine
