#pragma once

#include "engine/core/behaviour.h"
#include "engine/render/sprite_renderer.h"

namespace game {

// The sign over a gate. It is meant to show the picture of the recipe picked in the shop; the
// pictures live in the shop's catalogue, so until the game has one the sign keeps the sprite
// the designer gave it.
class Gate : public engine::Behaviour {
  public:
    engine::Ref<engine::SpriteRenderer> gateSprite;
};

}  // namespace game
