#pragma once

#include "engine/core/component.h"
#include "engine/math/types.h"

namespace engine {

// Something drawn on a canvas. A raycast target takes pointer hits, and so shields whatever it
// covers.
class Graphic : public Component {
  public:
    Color color;
    bool raycastTarget = true;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
