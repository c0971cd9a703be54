#pragma once

namespace game {

// The cake, its layers and ingredients, and the stack that carries the cakes.
void RegisterStackComponents();

}  // namespace game
