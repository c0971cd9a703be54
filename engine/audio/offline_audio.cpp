/*
 * Turns elapsed game time into whole audio frames and has the mixer render them into one reused
 * block.
 */
#include "engine/audio/offline_audio.h"

#include <algorithm>
#include <cmath>

namespace engine {

void OfflineAudio::Advance(double dt) {
    block_.clear();
    // Written as a negation so that NaN also leaves the block empty.
    if (!(dt > 0.0)) {
        return;
    }
    pendingFrames_ += dt * Mixer::SampleRate;
    // A dt of 0.0001 s is 4.41 frames: 4 are mixed and 0.41 waits.
    const double whole = std::floor(pendingFrames_);
    pendingFrames_ -= whole;
    const std::size_t frames = static_cast<std::size_t>(whole);
    block_.resize(frames * Mixer::Channels);
    // The mixer takes an int; a long hitch is mixed in pieces.
    constexpr std::size_t Chunk = 1 << 16;
    for (std::size_t done = 0; done < frames; done += Chunk) {
        const std::size_t count = std::min(Chunk, frames - done);
        mixer_.Render(block_.data() + done * Mixer::Channels, static_cast<int>(count));
    }
    frames_ += static_cast<std::int64_t>(frames);
}

}  // namespace engine
