#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/core/result.h"

namespace engine {

// Mixes in step with game time instead of a sound card: headless runs and tests hear exactly
// what a player would, frame for frame. Each Advance mixes dt × 44100 frames; the fraction of a
// frame left over is carried to the next call, so an hour of 1/60 s frames is an hour of sound.
class OfflineAudio {
  public:
    explicit OfflineAudio(Mixer& mixer) : mixer_(mixer) {}

    void Advance(double dt);
    // Interleaved stereo, everything mixed so far.
    const std::vector<float>& Samples() const { return samples_; }
    std::int64_t Frames() const { return static_cast<std::int64_t>(samples_.size() / 2); }

    // 16-bit stereo PCM at 44100 Hz; fails with the reason when the file cannot be written.
    Status WriteWav(const std::string& path) const;

  private:
    Mixer& mixer_;
    std::vector<float> samples_;
    double pendingFrames_ = 0.0;
};

// Writes interleaved stereo float samples as a 16-bit PCM WAV file.
Status WriteWavFile(const std::string& path, const float* interleavedStereo, std::int64_t frames,
                    int sampleRate);

}  // namespace engine
