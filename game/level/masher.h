#pragma once

#include "engine/reflect/component_builder_fwd.h"
#include "game/level/slammer.h"

namespace game {

// A press: moves slowly out to MaxRange along its axis while its squash comes undone, slams back
// to the other end, then squashes on impact. One cycle lasts 0.1 + 14 / speed seconds.
class Masher : public Slammer {
  public:
    static void Describe(engine::ComponentBuilder<Masher>& type);

    void Start() override;
};

}  // namespace game
