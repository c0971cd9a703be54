#pragma once

namespace game {

// Makes the camera's follower and its screen fitter known to content, with their designer-set
// fields. Safe to call more than once.
void RegisterCameraComponents();

}  // namespace game
