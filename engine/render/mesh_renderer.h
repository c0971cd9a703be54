#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {

// Draws its object's mesh with one material per sub-mesh. Materials are named by asset path.
class MeshRenderer : public Component {
public:
    std::string mesh;
    std::vector<std::string> materials;
};

}  // namespace engine
