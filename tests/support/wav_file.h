#pragma once

#include <string>
#include <vector>

#include "engine/core/result.h"

namespace testing_support {

// A 16-bit PCM WAV file as the game writes its recordings.
struct WavSound {
    int channels = 0;
    int sampleRate = 0;
    // Interleaved, scaled back into [-1, 1].
    std::vector<float> samples;

    std::size_t Frames() const { return channels > 0 ? samples.size() / channels : 0; }
};

// Fails, saying why, for anything but the plain 44-byte header and its 16-bit data.
engine::Result<WavSound> ReadWav(const std::string& path);

}  // namespace testing_support
