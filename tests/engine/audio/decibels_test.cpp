/*
 * Checks decibel-to-gain conversion and its inverse against one table, whose rows each run through
 * both parameterized tests, and then the gains that have no level above silence.
 */
#include "engine/audio/decibels.h"

#include <string>

#include <gtest/gtest.h>

namespace engine {
namespace {

struct DecibelCase {
    const char* name;
    float db;
    float gain;
};

const DecibelCase kDecibelCases[] = {
    {"Unity", 0.0f, 1.0f},
    {"MinusSixHalvesRoughly", -6.0f, 0.501187f},
    {"MinusTwentyIsATenth", -20.0f, 0.1f},
    {"MusicLevel", -10.47f, 0.299571f},
    {"PlusSixDoubles", 6.0f, 1.995262f},
    {"JustAboveSilence", -79.9f, 0.000101158f},
    {"SilenceIsExactlyZero", -80.0f, 0.0f},
    {"BelowSilenceIsZero", -120.0f, 0.0f},
};

class DecibelsTest : public ::testing::TestWithParam<DecibelCase> {};

TEST_P(DecibelsTest, ConvertToGain) {
    const DecibelCase& c = GetParam();
    if (c.gain == 0.0f) {
        EXPECT_EQ(DecibelsToGain(c.db), 0.0f);
    } else {
        // The tolerance scales with the gain, so at -79.9 dB it is about 1e-8 and the quiet rows
        // are held as tightly as unity.
        EXPECT_NEAR(DecibelsToGain(c.db), c.gain, c.gain * 1e-4f);
    }
}

TEST_P(DecibelsTest, GainConvertsBack) {
    const DecibelCase& c = GetParam();
    // Levels below the floor cannot survive the round trip: -120 becomes gain 0, which reads back
    // as -80.
    const float expected = c.db < SilenceDecibels ? SilenceDecibels : c.db;
    EXPECT_NEAR(GainToDecibels(DecibelsToGain(c.db)), expected, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Audio, DecibelsTest, ::testing::ValuesIn(kDecibelCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DecibelsEdgeTest, NoGainReadsAsSilence) {
    EXPECT_EQ(GainToDecibels(0.0f), SilenceDecibels);
    EXPECT_EQ(GainToDecibels(-1.0f), SilenceDecibels);
    EXPECT_EQ(GainToDecibels(1e-9f), SilenceDecibels);
}

}  // namespace
}  // namespace engine
