#pragma once

namespace game {

// Makes the obstacles and the moving hazards known to content, with their designer-set fields.
// Safe to call more than once.
void RegisterObstacleComponents();

}  // namespace game
