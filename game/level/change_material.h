#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/routine.h"
#include "engine/reflect/component_builder_fwd.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace game {

// Blinks its renderer between its own materials and an alternative set, at one interval drawn
// when the object is made and kept for its whole life.
class ChangeMaterial : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<ChangeMaterial>& type);

    // The alternative set, one per material slot of the renderer.
    std::vector<engine::MaterialPath> materials;
    float minInterval = 0.0f;
    float maxInterval = 0.0f;

    void Awake() override;
    void Start() override;

    engine::Routine _ChangeMaterials();

  private:
    void SetMaterials(const std::vector<std::shared_ptr<engine::Material>>& set);

    std::vector<std::shared_ptr<engine::Material>> alternateMaterials;
    std::vector<std::shared_ptr<engine::Material>> originalMaterials;
    engine::Ref<engine::MeshRenderer> mesh;
    engine::WaitForSeconds wfs{0.0f};
};

}  // namespace game
