#pragma once

namespace game {

// The end stretch: score board start, boxes, stands, stop triggers, the tower and its indicator.
void RegisterScoreComponents();

}  // namespace game
