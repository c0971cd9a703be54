#pragma once

#include <string>

#include "engine/reflect/component_builder_fwd.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
  public:
    static void Describe(ComponentBuilder<Image>& type);

    // Asset path of the picture; empty draws a plain rectangle in `color`.
    std::string sprite;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;
};

}  // namespace engine
