#pragma once

namespace game {

// Makes the game's sound manager known to content, with its mixers, sources and clips. Safe to
// call more than once.
void RegisterAudioComponents();

}  // namespace game
