#pragma once

namespace game {

// The creation order of the game's managers across types, lowest first (ComponentRegistry's
// Order): in one scene or one template, every component of a lower order wakes and is enabled
// before any of a higher one, whatever their places in the file. Every other component wakes at
// 0, after them all. Each number says why it comes where it does; tests set the same order
// through these names.

// The settings, the loader, the shop and the advert manager outlive every scene and publish
// themselves first: everything after them reads the stored values and the selection through
// them as it wakes.
inline constexpr int PersistentOrder = -300;
// The audio manager reads the stored sound switches when it wakes, so it comes after the
// settings singleton that holds them.
inline constexpr int AudioOrder = -250;
// The HUD publishes its texts (the coin count) before the game manager writes into them.
inline constexpr int HudOrder = -200;
// The game manager reads the stored coins and level before any level object asks for them.
inline constexpr int ManagerOrder = -100;
// The stack's singletons publish themselves before any cake wakes or starts; they read nothing
// of the game manager, so they may come after it.
inline constexpr int StackManagerOrder = -50;

}  // namespace game
