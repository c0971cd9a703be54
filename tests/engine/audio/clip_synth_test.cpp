/*
 * Tests ClipSynth, which turns a JSON description of a sound into samples. One table lists bad
 * descriptions with the message each must give, and another lists note names with their
 * frequencies. The remaining tests build a clip and measure it: pitch by counting upward zero
 * crossings, level by the peak, and timing by frame positions at 44100 frames a second.
 */
#include "engine/audio/clip_synth.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio_test_support.h"

namespace engine {
namespace {

using audio_test::Peak;
using nlohmann::json;

// Reports a failed build and returns null, so callers check for null before they use the clip.
// EXPECT is used because a failing ASSERT returns without a value, which a function with a result
// cannot do.
std::shared_ptr<AudioClip> Build(const std::string& text) {
    Result<std::shared_ptr<AudioClip>> clip = ClipSynth::Build(json::parse(text), "test");
    EXPECT_TRUE(clip) << clip.error();
    if (!clip) {
        return nullptr;
    }
    EXPECT_NE(*clip, nullptr);
    return *clip;
}

// A plain wave rises through zero once per cycle, so the count over one second is close to its
// frequency in Hz. A clip that starts at zero has no negative sample before it and that start is
// not counted, so callers allow a small difference. The end must not lie beyond the samples.
int RisingZeroCrossings(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    int count = 0;
    for (std::size_t i = std::max<std::size_t>(from, 1); i < to; ++i) {
        count += samples[i - 1] < 0.0f && samples[i] >= 0.0f;
    }
    return count;
}

struct BadClip {
    const char* name;
    const char* description;
    // A part of the expected error, long enough to show the place, the field and the value
    // refused.
    const char* message;
};

// Places in the messages count from 0, so "clip.layers[1]" is the second layer. The frequency
// limit of 22050 Hz is half the sample rate. In the overlong sequence, tempo 60 makes a beat last
// one second, so 10 beats repeated 7 times would take 70 s, over the limit of 60, although neither
// number is refused by itself.
const BadClip kBadClips[] = {
    {"NotAnObject", R"([1, 2])", "clip: a sound is an object with a \"kind\", not [1,2]"},
    {"MissingKind", R"({"duration": 1})", "clip: \"kind\" is missing"},
    {"UnknownKind", R"({"kind": "bleep"})", "clip: unknown kind \"bleep\" (one of tone, sweep"},
    {"KindNotText", R"({"kind": 3})", "clip: \"kind\" must be one of tone, sweep"},
    {"NegativeDuration", R"({"kind": "tone", "frequency": 440, "duration": -0.5})",
     "clip: \"duration\" must be a number of seconds from 0 to 60, not -0.5"},
    {"DurationAsText", R"({"kind": "tone", "frequency": 440, "duration": "long"})",
     "\"duration\" must be a number of seconds from 0 to 60, not \"long\""},
    {"MissingDuration", R"({"kind": "noise"})", "clip: \"duration\" is missing"},
    {"OverlongTone", R"({"kind": "tone", "frequency": 440, "duration": 61})", "from 0 to 60"},
    {"MissingFrequency", R"({"kind": "tone", "duration": 1})", "clip: \"frequency\" is missing"},
    {"UnknownNoteName", R"({"kind": "sweep", "from": "A4", "to": "H5", "duration": 1})",
     "\"to\" must be a number of Hz below 22050 or a note name like \"A4\", not \"H5\""},
    {"FrequencyAboveNyquist", R"({"kind": "tone", "frequency": 30000, "duration": 1})",
     "not 30000"},
    {"UnknownWave", R"({"kind": "tone", "wave": "sawtooth", "frequency": 1, "duration": 1})",
     "\"wave\" must be one of sine, triangle, square, saw, not \"sawtooth\""},
    {"MisspelledField", R"({"kind": "tone", "frequency": 440, "duraton": 1})",
     "unknown field \"duraton\" in a tone"},
    {"SustainAboveOne", R"({"kind": "noise", "duration": 1, "envelope": {"sustain": 1.5}})",
     "clip.envelope: \"sustain\" must be a level from 0 to 1, not 1.5"},
    {"EnvelopeTypo", R"({"kind": "noise", "duration": 1, "envelope": {"atack": 0.1}})",
     "unknown field \"atack\" in an envelope"},
    {"VolumeAboveOne", R"({"kind": "noise", "duration": 1, "volume": 2})",
     "\"volume\" must be a gain from 0 to 1, not 2"},
    {"LayerErrorNamesItsPlace",
     R"({"kind": "layers", "layers": [{"kind": "noise", "duration": 1},
        {"kind": "tone", "frequency": 440, "duration": -1}]})",
     "clip.layers[1]: \"duration\" must be"},
    {"EmptyLayers", R"({"kind": "layers", "layers": []})",
     "\"layers\" must be a list of one or more sounds"},
    {"EmptyNotes", R"({"kind": "sequence", "tempo": 120, "notes": []})",
     "\"notes\" must be a list of one or more notes"},
    {"BadNoteInSequence", R"({"kind": "sequence", "tempo": 120, "notes": ["C5", "X9"]})",
     "clip.notes[1]: a note must be a note name like \"C5\""},
    {"ZeroTempo", R"({"kind": "sequence", "tempo": 0, "notes": ["C5"]})",
     "\"tempo\" must be beats per minute from 1 to 6000, not 0"},
    {"FractionalRepeat", R"({"kind": "sequence", "tempo": 60, "notes": ["C5"], "repeat": 1.5})",
     "\"repeat\" must be a whole number"},
    {"SequenceTooLong", R"({"kind": "sequence", "tempo": 60, "beats": 10, "notes": ["C5"],
        "repeat": 7})",
     "a clip lasts at most 60 s"},
};

class ClipSynthErrorTest : public ::testing::TestWithParam<BadClip> {};

TEST_P(ClipSynthErrorTest, RefusesWithAClearMessage) {
    // The descriptions are valid JSON, as parse would throw otherwise, so the refusal comes from
    // Build itself.
    const Result<std::shared_ptr<AudioClip>> clip =
        ClipSynth::Build(json::parse(GetParam().description), "bad");
    ASSERT_FALSE(clip);
    EXPECT_NE(clip.error().find(GetParam().message), std::string::npos) << clip.error();
}

INSTANTIATE_TEST_SUITE_P(Audio, ClipSynthErrorTest, ::testing::ValuesIn(kBadClips),
                         [](const auto& info) { return std::string(info.param.name); });

struct NoteCase {
    const char* name;
    const char* note;
    double hz;  // 0 when the text is not a note
};

// Each semitone multiplies the frequency by the twelfth root of 2: C#5 lies four above A4, which
// gives 440 * 2^(4/12), about 554.37 Hz. The octave number belongs to the letter before the
// accidental applies, so Cb4 is the key just below C4, the same as B3.
const NoteCase kNotes[] = {
    {"ConcertA", "A4", 440.0},
    {"MiddleC", "C4", 261.6256},
    {"Sharp", "C#5", 554.3653},
    {"FlatIsTheSameKey", "Db5", 554.3653},
    {"FlatAcrossOctave", "Cb4", 246.9417},
    {"Lowest", "C-1", 8.1758},
    {"Highest", "G9", 12543.854},
    {"LowerCaseLetter", "a4", 0},
    {"NoOctave", "A", 0},
    {"OctaveTen", "C10", 0},
    {"UnknownLetter", "H4", 0},
    {"DoubleSharp", "C##4", 0},
};

class NoteFrequencyTest : public ::testing::TestWithParam<NoteCase> {};

TEST_P(NoteFrequencyTest, ReadsNames) {
    double hz = -1.0;
    const bool ok = ClipSynth::NoteFrequency(GetParam().note, hz);
    // The table marks names that must be refused with 0 Hz, so a positive figure means the name
    // has to be accepted.
    EXPECT_EQ(ok, GetParam().hz > 0.0);
    if (ok) {
        EXPECT_NEAR(hz, GetParam().hz, 1e-3);
    }
}

INSTANTIATE_TEST_SUITE_P(Audio, NoteFrequencyTest, ::testing::ValuesIn(kNotes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ClipSynthTest, ToneHasItsPitchLengthAndNoClicks) {
    const auto clip = Build(R"({"kind": "tone", "frequency": "A4", "duration": 1})");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->frames(), 44100u);
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
    // One second of A4 is 440 cycles, with one crossing more or less allowed for the ends.
    EXPECT_NEAR(RisingZeroCrossings(clip->samples, 0, clip->frames()), 440, 1);
    EXPECT_GT(Peak(clip->samples), 0.99f);
    EXPECT_EQ(clip->samples.front(), 0.0f);
    // Ending at exactly zero keeps the clip from stopping with a jump, which would be heard as a
    // click.
    EXPECT_EQ(clip->samples.back(), 0.0f);
    EXPECT_EQ(clip->name, "test");
}

TEST(ClipSynthTest, EveryWaveStaysInRangeAtItsPitch) {
    for (const char* wave : {"sine", "triangle", "square", "saw"}) {
        const auto clip = Build(std::string(R"({"kind": "tone", "wave": ")") + wave +
                                R"(", "frequency": 220, "duration": 0.5})");
        ASSERT_NE(clip, nullptr);
        EXPECT_LE(Peak(clip->samples), 1.0f) << wave;
        EXPECT_GT(Peak(clip->samples), 0.9f) << wave;
        // Half a second at 220 Hz makes 110 cycles, whatever the shape of the wave.
        EXPECT_NEAR(RisingZeroCrossings(clip->samples, 0, clip->frames()), 110, 2) << wave;
    }
}

TEST(ClipSynthTest, SweepGlidesFromOnePitchToTheOther) {
    const auto clip = Build(R"({"kind": "sweep", "from": 200, "to": 800, "duration": 1})");
    ASSERT_NE(clip, nullptr);
    const std::size_t tenth = clip->frames() / 10;
    const int early = RisingZeroCrossings(clip->samples, 0, tenth);
    const int late = RisingZeroCrossings(clip->samples, clip->frames() - tenth, clip->frames());
    // The figures follow a glide by equal ratios, 200 * 4^t Hz. It averages about 215 Hz over the
    // first tenth of a second, which makes 21 cycles, and about 747 Hz over the last tenth, which
    // makes 75.
    EXPECT_NEAR(early, 21, 3);
    EXPECT_NEAR(late, 75, 3);
}

// A square wave at 1 Hz holds +1 for half a second, so its samples show the envelope itself.
TEST(ClipSynthTest, EnvelopeRisesDecaysHoldsAndReleases) {
    const auto clip = Build(R"({"kind": "tone", "wave": "square", "frequency": 1,
        "duration": 0.4, "envelope": {"attack": 0.1, "decay": 0.1, "sustain": 0.5,
        "release": 0.1}})");
    ASSERT_NE(clip, nullptr);
    // Rounds to the nearest frame, so a time that is not exact in binary does not land one frame
    // early.
    const auto at = [&](double seconds) { return clip->samples[std::lround(seconds * 44100)]; };
    // Halfway through the attack the level is 0.5, and halfway through the decay, from 1 to 0.5,
    // it is 0.75. The release lies inside the duration: it starts at 0.4 - 0.1 = 0.3 s, so 0.35 s
    // is halfway from 0.5 to silence, 0.25.
    EXPECT_NEAR(at(0.05), 0.5f, 0.01f);
    EXPECT_NEAR(at(0.1), 1.0f, 0.01f);
    EXPECT_NEAR(at(0.15), 0.75f, 0.01f);
    EXPECT_NEAR(at(0.25), 0.5f, 0.01f);
    EXPECT_NEAR(at(0.35), 0.25f, 0.01f);
    EXPECT_EQ(clip->samples.back(), 0.0f);
}

TEST(ClipSynthTest, SequenceKeepsTimeWithRestsAndRepeats) {
    const auto clip = Build(R"({"kind": "sequence", "tempo": 120, "beats": 1,
        "notes": ["C5", "rest", {"note": "E5", "beats": 2, "volume": 0.5}], "repeat": 2})");
    ASSERT_NE(clip, nullptr);
    // Four beats at half a second each, twice: the clip ends exactly on the last beat.
    EXPECT_EQ(clip->frames(), 4u * 22050u * 2u);
    EXPECT_GT(Peak(clip->samples, 0, 22050), 0.9f);
    // The rest takes the second beat, and exact zero there means that the note before it does not
    // ring on into it.
    EXPECT_EQ(Peak(clip->samples, 22050, 44100), 0.0f);
    // E5 has its own two beats, frames 44100 to 88200, and its own volume in place of the
    // defaults.
    EXPECT_NEAR(Peak(clip->samples, 44100, 88200), 0.5f, 0.01f);
    // The second round starts at 88200, straight after the fourth beat, with the first note at
    // full level again.
    EXPECT_GT(Peak(clip->samples, 88200, 88200 + 22050), 0.9f);
    // E5 is about 659.26 Hz and sounds for exactly one second here.
    EXPECT_NEAR(RisingZeroCrossings(clip->samples, 44100, 88200), 659, 2);
}

// The notes of a chord divide the volume among them. Two equal notes at half level each add up to
// the single note, so both clips must match sample by sample.
TEST(ClipSynthTest, ChordSharesTheNoteVolume) {
    const auto single = Build(R"({"kind": "sequence", "tempo": 60, "notes": ["A4"]})");
    const auto doubled = Build(R"({"kind": "sequence", "tempo": 60, "notes": [["A4", "A4"]]})");
    ASSERT_NE(single, nullptr);
    ASSERT_NE(doubled, nullptr);
    ASSERT_EQ(single->frames(), doubled->frames());
    // Comparing each 97th frame is enough to find a difference in level or pitch and keeps the
    // loop short.
    for (std::size_t i = 0; i < single->frames(); i += 97) {
        ASSERT_NEAR(single->samples[i], doubled->samples[i], 1e-6f) << "frame " << i;
    }
}

TEST(ClipSynthTest, LayersStartAtTheirTimeAndAMixNeverPeaksAboveFullScale) {
    const auto clip = Build(R"({"kind": "layers", "layers": [
        {"kind": "tone", "frequency": 300, "duration": 0.5},
        {"kind": "tone", "frequency": 300, "duration": 0.5},
        {"kind": "tone", "frequency": 300, "duration": 0.25, "at": 1}]})");
    ASSERT_NE(clip, nullptr);
    // The last layer starts at 1 s and lasts 0.25 s, so the clip runs 1.25 s: 1.25 * 44100 =
    // 55125.
    EXPECT_EQ(clip->frames(), 55125u);
    EXPECT_LE(Peak(clip->samples), 1.0f);
    // The first two tones are equal and add up to a peak of 2, so the mix is halved to fit full
    // scale. The third tone plays alone but is halved with it, which gives the 0.5 below.
    EXPECT_GT(Peak(clip->samples, 0, 22050), 0.99f);
    // From 0.5 s to 1 s no layer plays, so the gap must be exactly silent.
    EXPECT_EQ(Peak(clip->samples, 22050, 44100), 0.0f);
    EXPECT_NEAR(Peak(clip->samples, 44100), 0.5f, 0.01f) << "scaled with the rest of the mix";
}

TEST(ClipSynthTest, NoiseRepeatsItsSeedAndLowPassSoftensIt) {
    const auto a = Build(R"({"kind": "noise", "duration": 0.2, "seed": 4})");
    const auto b = Build(R"({"kind": "noise", "duration": 0.2, "seed": 4})");
    const auto other = Build(R"({"kind": "noise", "duration": 0.2, "seed": 5})");
    const auto soft = Build(R"({"kind": "noise", "duration": 0.2, "seed": 4, "lowpass": 500})");
    ASSERT_TRUE(a && b && other && soft);
    // Equal seeds must give identical samples, not just similar ones, so a noise clip sounds the
    // same each time it is built.
    EXPECT_EQ(a->samples, b->samples);
    EXPECT_NE(a->samples, other->samples);
    // Adds up the steps between neighbouring samples. Fast changes make the sum large, so it drops
    // when high frequencies are filtered out.
    const auto roughness = [](const AudioClip& clip) {
        double sum = 0.0;
        for (std::size_t i = 1; i < clip.frames(); ++i) {
            sum += std::abs(clip.samples[i] - clip.samples[i - 1]);
        }
        return sum;
    };
    EXPECT_LT(roughness(*soft), roughness(*a) / 10.0);
    // A silent clip would pass the comparison above as well, so this makes sure that some sound is
    // left after the filter.
    EXPECT_GT(Peak(soft->samples), 0.0f);
}

// Zero is inside the allowed range of 0 to 60 seconds, so the result is a valid clip without
// frames and not an error.
TEST(ClipSynthTest, ZeroDurationMakesAnEmptyClip) {
    const auto clip = Build(R"({"kind": "tone", "frequency": 440, "duration": 0})");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->frames(), 0u);
}

}  // namespace
}  // namespace engine
