#pragma once

#include "engine/core/behaviour.h"

namespace game {

// Marks the last object of the end stretch; published for tools, read by no game code.
class LastScoreObject : public engine::Behaviour {
  public:
    inline static engine::Ref<LastScoreObject> instance;

    void Awake() override;
};

}  // namespace game
