#pragma once

#include <string>

namespace engine {

// ALSA, which SDL loads to find a sound card, writes its complaints straight to stderr, a line
// each (dozens on a machine without a card). From the first call on they go to our log instead:
// while a device is being opened they are kept, so that the caller can fold them into its one
// line; later ones are logged as warnings, each distinct one once.
class AudioLibraryMessages {
  public:
    // Starts keeping messages (and routes them, the first time).
    static void BeginKeeping();
    // Stops keeping and sums up what was kept: the first distinct messages joined by "; " and
    // how many more there were; empty when there was nothing.
    static std::string EndKeeping();
    // What a message of the library becomes; public so that it can be tested without a card.
    static void Receive(const std::string& message);
};

}  // namespace engine
