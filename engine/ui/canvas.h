#pragma once

#include <vector>

#include "engine/core/component.h"

namespace engine {

class World;

// The root of a screen-space interface, drawn over the scene; higher sorting orders lie on top.
class Canvas : public Component {
  public:
    int sortingOrder = 0;
};

// The active canvases of the world by sorting order, lowest first; a canvas inside another is
// part of it and not listed.
std::vector<Canvas*> ActiveCanvases(const World& world);

}  // namespace engine
