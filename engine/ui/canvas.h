#pragma once

#include "engine/core/component.h"
#include "engine/reflect/component_builder_fwd.h"

namespace engine {

// The root of a screen-space interface, drawn over the scene; higher sorting orders lie on top.
// While switched on it is listed in the world's CanvasList, where the interface finds it.
class Canvas : public Component {
  public:
    static void Describe(ComponentBuilder<Canvas>& type);

    int sortingOrder = 0;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
