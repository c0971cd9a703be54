#pragma once

#include "engine/core/behaviour.h"
#include "engine/reflect/component_builder_fwd.h"
#include "engine/render/mesh_renderer.h"
#include "game/shop/selection_subscription.h"

namespace game {

// Creams every cake that touches it, stacked or loose, and pays for it on every pass. Its spray
// takes the cream colour picked in the shop.
class CreamMachine : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<CreamMachine>& type);

    // Shared by every machine's particles: recoloured in place, all of them follow.
    engine::MaterialPath creamParticleMaterial;

    void Init();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    SelectionSubscription selection_;
};

}  // namespace game
