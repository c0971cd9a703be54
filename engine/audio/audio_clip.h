#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound ready to play: mono samples at the mixer's rate. Clips are immutable once built and
// shared, so a voice on the audio thread can keep one alive after the cache drops it.
struct AudioClip {
    static constexpr int SampleRate = 44100;

    std::string name;
    std::vector<float> samples;

    std::size_t frames() const { return samples.size(); }
    float length() const { return static_cast<float>(samples.size()) / SampleRate; }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
