#pragma once

namespace game {

// Makes the settings singleton, the scene loader and the game manager known to content, with
// their designer-set fields, button-callable methods and creation order. Safe to call more than
// once.
void RegisterStateComponents();

}  // namespace game
