#pragma once

namespace game {

// Creation order across types, lowest first; every other component wakes at 0, after them all.
// The settings, the loader and the shop outlive every scene, and the rest read them.
constexpr int PersistentOrder = -300;
// The audio manager reads the stored switches when it wakes, after the settings singleton.
constexpr int AudioOrder = -250;
// The HUD publishes its texts (the coin count) before the game manager writes into them.
constexpr int HudOrder = -200;
// The game manager reads the stored coins and level before any level object asks for them.
constexpr int ManagerOrder = -100;
// The stack's singletons publish themselves before any cake wakes or starts; they read nothing
// of the game manager, so they may come after it.
constexpr int StackManagerOrder = -50;

}  // namespace game
