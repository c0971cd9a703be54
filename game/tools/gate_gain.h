#pragma once

namespace engine {
class Component;
}

namespace game {

class BaseCollectable;

// What passing through `gate` would add to `cake`'s wealth as the cake stands now (0 for any
// gate when there is no cake to ask about); a negative number when `gate` is no gate that dresses
// stacked cakes (another component, or a gate whose mask leaves the stack out).
float GateGain(const engine::Component& gate, const BaseCollectable* cake);

}  // namespace game
