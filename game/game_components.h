#pragma once

namespace game {

// Makes every game component known to content by its name, with its designer-set fields, its
// button-callable methods and its place in the execution order. Safe to call more than once.
void RegisterGameComponents();

}  // namespace game
