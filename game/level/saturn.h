#pragma once

#include "engine/reflect/component_builder_fwd.h"
#include "game/level/slammer.h"

namespace game {

// Glides out to MaxRange along its axis and slams back to the other end, without a squash.
// One cycle lasts 12 / speed seconds.
class Saturn : public Slammer {
  public:
    static void Describe(engine::ComponentBuilder<Saturn>& type);

    void Start() override;
};

}  // namespace game
