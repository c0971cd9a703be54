#pragma once

namespace game {

// Makes the runner (its forward move and the swerve that steers it), the camera's follower and its
// screen fitter known to content, with their designer-set fields. Safe to call more than once.
void RegisterRunnerComponents();

}  // namespace game
