#pragma once

#include "engine/core/behaviour.h"
#include "engine/render/mesh_renderer.h"

namespace game {

// Creams every cake that touches it, stacked or loose, and pays for it on every pass.
class CreamMachine : public engine::Behaviour {
  public:
    // The machine's cream particles; it takes the cream colour the player picks in the shop
    // once the game has a shop to pick it in.
    engine::MaterialPath creamParticleMaterial;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
