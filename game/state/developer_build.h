#pragma once

namespace game {

// Marks a developer's run of the game (`cakerun --developer`): the run provides one as a world
// service, and the HUD then shows what a player never sees (the advert network's test suite).
// Nothing of it is stored, so no player's install turns into a developer's by a setting.
class DeveloperBuild {
  public:
    // Whether the world's run provides one.
    static bool Active();
};

}  // namespace game
