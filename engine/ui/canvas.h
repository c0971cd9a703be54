#pragma once

#include "engine/core/component.h"

namespace engine {

// The root of a screen-space interface, drawn over the scene; higher sorting orders lie on top.
class Canvas : public Component {
  public:
    int sortingOrder = 0;
};

}  // namespace engine
