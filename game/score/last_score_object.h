#pragma once

#include "engine/core/behaviour.h"
#include "game/singleton.h"

namespace game {

// Marks the last object of the end stretch; published for tools, read by no game code.
class LastScoreObject : public engine::Behaviour {
  public:
    inline static Singleton<LastScoreObject> instance;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
