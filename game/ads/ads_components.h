#pragma once

namespace game {

// Makes the advertising managers known to content, with their ad units and creation order. Safe
// to call more than once.
void RegisterAdsComponents();

}  // namespace game
