#include "game/level/cream_machine.h"

#include "engine/physics/collider.h"
#include "game/level/gate_filter.h"
#include "game/stack/base_collectable.h"

namespace game {

void CreamMachine::OnTriggerEnter(engine::Collider& other) {
    // No layer test: a loose cake brushing the nozzle gets creamed too.
    if (BaseCollectable* cake = TaggedCake(other)) {
        cake->ShowCreamedLayer();
    }
}

}  // namespace game
