/*
 * Helpers shared by the audio tests: they make clips from known samples without any file, render a
 * mixer into a plain list, measure the peak and collect log lines. LogLines replaces the log's
 * sink for its lifetime and then puts back the one it found, so several of them must end in the
 * reverse order of their making.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/core/log.h"

#include "support/temp_folder.h"

namespace engine::audio_test {

using testing_support::TempFolder;

// With each sample equal, a rendered value shows the applied gain directly, whichever frame is
// looked at.
inline AudioClipPtr Constant(float value, std::size_t frames) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "constant";
    clip->samples.assign(frames, value);
    return clip;
}

inline AudioClipPtr FromSamples(std::vector<float> samples) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "samples";
    clip->samples = std::move(samples);
    return clip;
}

// The left channel of `frames` rendered frames; the mixer writes both channels alike.
inline std::vector<float> RenderLeft(Mixer& mixer, int frames) {
    std::vector<float> stereo(static_cast<std::size_t>(frames) * 2);
    mixer.Render(stereo.data(), frames);
    std::vector<float> left(frames);
    for (int i = 0; i < frames; ++i) {
        // Frames are interleaved, left then right, so the left sample of frame i is at 2 * i.
        left[i] = stereo[2 * i];
    }
    return left;
}

// The largest magnitude among samples [from, to).
inline float Peak(const std::vector<float>& samples, std::size_t from = 0,
                  std::size_t to = SIZE_MAX) {
    float peak = 0.0f;
    // The end is cut to the number of samples, so the default means the rest of the clip. An empty
    // range gives 0.
    for (std::size_t i = from; i < std::min(to, samples.size()); ++i) {
        peak = std::max(peak, std::abs(samples[i]));
    }
    return peak;
}

// Errors and warnings logged during its scope, kept instead of printed.
class LogLines {
  public:
    // Lines at Error level go to one list and lines at any other level to the second, so a test
    // can demand one kind and rule out the other.
    LogLines()
        : previous_(Log::SetSink([this](LogLevel level, const std::string& line) {
              (level == LogLevel::Error ? errors_ : others_).push_back(line);
          })) {}
    ~LogLines() { Log::SetSink(std::move(previous_)); }
    // The sink points at this object, and a copy would restore the previous sink a second time, so
    // copying is off.
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    const std::vector<std::string>& Errors() const { return errors_; }
    const std::vector<std::string>& Others() const { return others_; }
    std::size_t Count() const { return errors_.size() + others_.size(); }

  private:
    Log::Sink previous_;
    std::vector<std::string> errors_;
    std::vector<std::string> others_;
};

}  // namespace engine::audio_test
