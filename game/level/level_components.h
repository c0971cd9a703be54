#pragma once

namespace game {

// Makes the props' motion and decoration components known to content, with their designer-set
// fields, and the tween eases known by name for the fields that pick one. Safe to call more
// than once.
void RegisterLevelComponents();

}  // namespace game
