#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/mixer.h"

namespace engine {

// Mixes in step with game time instead of a sound card: headless runs and tests hear exactly
// what a player would, frame for frame. Each Advance mixes dt × 44100 frames; the fraction of a
// frame left over is carried to the next call, so an hour of 1/60 s frames is an hour of sound.
// Only the latest block is kept, so a run of any length mixes in the same memory.
class OfflineAudio {
  public:
    explicit OfflineAudio(Mixer& mixer) : mixer_(mixer) {}

    void Advance(double dt);
    // Interleaved stereo, what the latest Advance mixed.
    const std::vector<float>& Block() const { return block_; }
    std::size_t BlockFrames() const { return block_.size() / Mixer::Channels; }
    // Every frame mixed so far.
    std::int64_t Frames() const { return frames_; }

  private:
    Mixer& mixer_;
    std::vector<float> block_;
    std::int64_t frames_ = 0;
    double pendingFrames_ = 0.0;
};

}  // namespace engine
