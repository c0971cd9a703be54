#pragma once

#include "engine/core/transform.h"

namespace game {

class MyExtensions {
  public:
    // Asks for every child's object to be destroyed at the end of this frame; until then the
    // children are still there, so a caller that refills the transform at once briefly has both.
    static engine::Transform* Clear(engine::Transform* transform);
    // The object and everything below it on `layer`.
    static void SetLayerRecursively(engine::Transform* transform, int layer);
};

}  // namespace game
