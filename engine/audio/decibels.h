#pragma once

namespace engine {

// Mixer levels are set in decibels, as sound designers think of them. At or below this level a
// group or parameter is silent: the gain is exactly zero rather than a barely audible 0.0001.
inline constexpr float SilenceDecibels = -80.0f;

// 10^(db / 20), and exactly 0 at SilenceDecibels or below.
float DecibelsToGain(float db);
// The inverse; a gain of 0 (or anything quieter than SilenceDecibels) gives SilenceDecibels.
float GainToDecibels(float gain);

}  // namespace engine
