#pragma once

#include "engine/core/behaviour.h"
#include "engine/reflect/component_builder_fwd.h"

namespace game {

// Shows the next hidden layer of each cake it accepts.
class EnableNextLayerGate : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<EnableNextLayerGate>& type);

    int collideWith = 0;
    // Whether the cake's toppings go before the new layer shows.
    bool clearExtraAddings = true;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
