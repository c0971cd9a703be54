#pragma once

#include "engine/core/component.h"
#include "engine/math/types.h"
#include "engine/reflect/component_builder_fwd.h"

namespace engine {

// Draws its object's text again behind itself, offset in a darker colour, so white text reads
// on any background. The offset is in the text's units, so it grows with the text: reference
// pixels in the interface, which the default suits, and world units on a text in the world,
// which sets its own at a few hundredths of its line (the default there is most of a line, and
// the copies read as more texts beside it).
class Outline : public Component {
  public:
    static void Describe(ComponentBuilder<Outline>& type);

    Color effectColor{0.25f, 0.12f, 0.1f, 0.85f};
    Vector2 effectDistance{2.0f, -2.0f};
};

}  // namespace engine
