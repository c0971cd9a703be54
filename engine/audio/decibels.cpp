/*
 * Converts between decibels and linear gain; levels at or below SilenceDecibels, and NaN, become a
 * gain of exactly zero.
 */
#include "engine/audio/decibels.h"

#include <cmath>

namespace engine {

float DecibelsToGain(float db) {
    if (!(db > SilenceDecibels)) {
        return 0.0f;
    }
    return std::pow(10.0f, db / 20.0f);
}

float GainToDecibels(float gain) {
    const float db = gain > 0.0f ? 20.0f * std::log10(gain) : SilenceDecibels;
    return db > SilenceDecibels ? db : SilenceDecibels;
}

}  // namespace engine
