#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/gradient.h"
#include "engine/reflect/component_builder_fwd.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture_path.h"

namespace game {

// The track's look for the level being played: every five levels the road takes the next texture
// of its palette and the sky the next colour, each palette cycling on its own.
class EnvManager : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<EnvManager>& type);

    static constexpr int LevelsPerTheme = 5;

    // Shared by every road piece of their kind; a kind the level does not have is left empty.
    engine::MaterialPath roadMaterial;
    engine::MaterialPath smallRoadMaterial;
    engine::MaterialPath miniRoadMaterial;
    std::vector<engine::TexturePath> roadTextures;
    // Its colour keys are the sky's palette, in order; their times play no part.
    engine::Gradient backgroundColors;

    void Start() override;
};

}  // namespace game
