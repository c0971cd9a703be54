#pragma once

#include <vector>

namespace engine {

class Component;

// The order in which the interface is drawn: the canvas's sorting order, then the position in
// the tree, depth first. Of two keys the greater is drawn later, on top.
std::vector<int> DrawOrderKey(const Component& c);

}  // namespace engine
