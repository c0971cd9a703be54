#pragma once

#include "engine/core/component.h"
#include "engine/math/types.h"

namespace engine {

// Draws its object's text again behind itself, offset in a darker colour, so white text reads
// on any background. The offset is in the text's units (reference pixels in the interface), so
// it grows with the text.
class Outline : public Component {
  public:
    Color effectColor{0.25f, 0.12f, 0.1f, 0.85f};
    Vector2 effectDistance{2.0f, -2.0f};
};

}  // namespace engine
