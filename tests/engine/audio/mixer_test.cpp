#include "engine/audio/mixer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "audio_test_support.h"
#include "engine/audio/decibels.h"

namespace engine {
namespace {

using audio_test::Constant;
using audio_test::FromSamples;
using audio_test::RenderLeft;

// Master with Music and Effects under it, as the game lays it out.
class MixerTest : public ::testing::Test {
  protected:
    // The checks are EXPECT because ASSERT returns from the enclosing function, which a
    // constructor does not allow. Master is not added here: it exists already, and groups added
    // without a parent go under it.
    MixerTest() {
        EXPECT_TRUE(mixer.AddGroup("Music"));
        EXPECT_TRUE(mixer.AddGroup("Effects"));
        EXPECT_TRUE(mixer.ExposeParameter("MusicVolume", "Music"));
        EXPECT_TRUE(mixer.ExposeParameter("SFXVolume", "Effects"));
    }

    // Starts a 1000-frame clip of one value. Looping by default, it keeps giving that value
    // however many frames a test renders; without the loop it ends after frame 999.
    Mixer::SourceId PlayingSource(const char* group, float value, bool loop = true) {
        const Mixer::SourceId id = mixer.CreateSource(group);
        mixer.SetClip(id, Constant(value, 1000));
        mixer.SetLoop(id, loop);
        mixer.Play(id);
        return id;
    }

    Mixer mixer;
};

TEST_F(MixerTest, ParameterAtSilenceMutesOnlyItsGroup) {
    // A level set before the first render holds from the first frame, with no ramp, so even sample
    // 0 can be compared exactly.
    ASSERT_TRUE(mixer.SetFloat("SFXVolume", SilenceDecibels));
    PlayingSource("Effects", 0.25f);
    PlayingSource("Music", 0.125f);
    const Mixer::SourceId shots = mixer.CreateSource("Effects");
    mixer.PlayOneShot(shots, Constant(0.25f, 1000));

    // The two groups play different values, so a leak shows: the Effects clip or its one-shot
    // would each add 0.25 to the 0.125 from Music.
    for (float sample : RenderLeft(mixer, 512)) {
        ASSERT_EQ(sample, 0.125f);
    }
}

TEST_F(MixerTest, SilentParentMutesEveryGroupBelowIt) {
    ASSERT_TRUE(mixer.SetGroupVolume("Master", SilenceDecibels));
    PlayingSource("Effects", 0.25f);
    PlayingSource("Music", 0.25f);
    for (float sample : RenderLeft(mixer, 256)) {
        ASSERT_EQ(sample, 0.0f);
    }
}

TEST_F(MixerTest, GroupLevelsMultiplyDownTheTree) {
    ASSERT_TRUE(mixer.SetGroupVolume("Master", -6.0f));
    ASSERT_TRUE(mixer.SetFloat("MusicVolume", -6.0f));
    PlayingSource("Music", 0.5f);
    // Gains multiply where decibels add: -6 on Master and -6 on Music make -12, a gain of about
    // 0.2512, so the 0.5 clip comes out near 0.1256.
    EXPECT_NEAR(RenderLeft(mixer, 1)[0], 0.5f * DecibelsToGain(-12.0f), 1e-6f);
}

// Switching sound off mid-note must not click, and must be fully off soon after.
TEST_F(MixerTest, LevelChangeWhilePlayingRampsThenHolds) {
    PlayingSource("Effects", 0.5f);
    // Sound must have been rendered at the old level first, or the change below would take effect
    // at once and there would be no ramp to see.
    RenderLeft(mixer, 64);
    mixer.SetFloat("SFXVolume", SilenceDecibels);
    const std::vector<float> out = RenderLeft(mixer, Mixer::GainRampFrames + 64);

    // The first frame after the change may drop by one small step only; a jump straight to silence
    // would give 0 here.
    EXPECT_GT(out[0], 0.45f);
    for (int i = 1; i < Mixer::GainRampFrames; ++i) {
        ASSERT_LE(out[i], out[i - 1]) << "frame " << i;
        // A straight ramp from 0.5 to 0 falls by 0.5 / GainRampFrames each frame. The extra 1e-6
        // allows for float rounding.
        ASSERT_LT(out[i - 1] - out[i], 0.5f / Mixer::GainRampFrames + 1e-6f) << "frame " << i;
    }
    // Starts at the last frame of the ramp, not the one after it: silence is reached there exactly
    // and holds for the 64 frames that follow.
    for (std::size_t i = Mixer::GainRampFrames - 1; i < out.size(); ++i) {
        ASSERT_EQ(out[i], 0.0f) << "frame " << i;
    }
}

TEST_F(MixerTest, APauseHoldsEverySoundWhereItStandsAndGoesOnFromThere) {
    const Mixer::SourceId id = mixer.CreateSource("Effects");
    mixer.SetClip(id, FromSamples({0.1f, 0.2f, 0.3f, 0.4f}));
    mixer.Play(id);
    const float first = RenderLeft(mixer, 1)[0];
    ASSERT_GT(first, 0.0f);
    mixer.SetPaused(true);
    EXPECT_TRUE(mixer.paused());
    const std::vector<float> held = RenderLeft(mixer, 64);
    EXPECT_TRUE(std::all_of(held.begin(), held.end(), [](float s) { return s == 0.0f; }));
    EXPECT_TRUE(mixer.IsPlaying(id));
    mixer.SetPaused(false);
    // The second sample, not one a paused clock would have run on to.
    EXPECT_FLOAT_EQ(RenderLeft(mixer, 1)[0], 2.0f * first);
}

TEST_F(MixerTest, ParametersReadBackClampedAndUnknownOnesAreRefused) {
    float db = 1.0f;
    ASSERT_TRUE(mixer.SetFloat("MusicVolume", -10.47f));
    ASSERT_TRUE(mixer.GetFloat("MusicVolume", db));
    EXPECT_FLOAT_EQ(db, -10.47f);
    EXPECT_FLOAT_EQ(mixer.GroupVolume("Music"), -10.47f);

    ASSERT_TRUE(mixer.SetFloat("SFXVolume", -200.0f));
    ASSERT_TRUE(mixer.GetFloat("SFXVolume", db));
    EXPECT_EQ(db, SilenceDecibels);

    EXPECT_FALSE(mixer.SetFloat("SoundVolume", 0.0f));
    EXPECT_FALSE(mixer.GetFloat("SoundVolume", db));
    // The refused read left db alone, so it still holds the value from the SFXVolume read.
    EXPECT_EQ(db, SilenceDecibels);
}

TEST_F(MixerTest, GroupTreeRefusesDuplicatesAndUnknownParents) {
    const Status taken = mixer.AddGroup("Music", "Master");
    EXPECT_FALSE(taken);
    EXPECT_NE(taken.error().find("already"), std::string::npos) << taken.error();
    const Status orphan = mixer.AddGroup("Voices", "Dialogue");
    EXPECT_FALSE(orphan);
    EXPECT_NE(orphan.error().find("\"Dialogue\""), std::string::npos) << orphan.error();
    // Voices was refused above for its unknown parent, so there is no such group to expose.
    EXPECT_FALSE(mixer.ExposeParameter("VoiceVolume", "Voices"));
    EXPECT_TRUE(mixer.AddGroup("Jingles", "Music"));
    EXPECT_TRUE(mixer.HasGroup("Jingles"));
}

TEST_F(MixerTest, OneShotsOverlapAndSumOverTheMainClip) {
    const Mixer::SourceId id = mixer.CreateSource("Effects");
    mixer.SetClip(id, Constant(0.1f, 1000));
    mixer.SetLoop(id, true);
    mixer.Play(id);
    mixer.PlayOneShot(id, Constant(0.2f, 100));
    mixer.PlayOneShot(id, Constant(0.2f, 50), 0.5f);

    const std::vector<float> out = RenderLeft(mixer, 200);
    // The main clip gives 0.1 throughout, the first shot 0.2 up to frame 99 and the second 0.2 *
    // 0.5 = 0.1 up to frame 49. The sums are therefore 0.4, 0.3 and 0.1, and looking at both sides
    // of each end catches a shot that is one frame too long or short.
    EXPECT_NEAR(out[0], 0.1f + 0.2f + 0.1f, 1e-6f);
    EXPECT_NEAR(out[49], 0.4f, 1e-6f);
    EXPECT_NEAR(out[50], 0.3f, 1e-6f);
    EXPECT_NEAR(out[99], 0.3f, 1e-6f);
    EXPECT_NEAR(out[100], 0.1f, 1e-6f);
    EXPECT_NEAR(out[199], 0.1f, 1e-6f);
    EXPECT_TRUE(mixer.IsPlaying(id));
}

TEST_F(MixerTest, SourceVolumeScalesMainClipAndOneShots) {
    const Mixer::SourceId id = PlayingSource("Effects", 0.2f);
    mixer.SetVolume(id, 0.5f);
    mixer.PlayOneShot(id, Constant(0.4f, 10));
    // A full ramp length lets any volume ramp finish and the first ten-frame shot run out. The
    // next frame is then (0.2 + 0.4) * 0.5 = 0.3, with one shot in it and not two.
    RenderLeft(mixer, Mixer::GainRampFrames);
    mixer.PlayOneShot(id, Constant(0.4f, 10));
    EXPECT_NEAR(RenderLeft(mixer, 1)[0], 0.3f, 1e-6f);

    const Mixer::SourceId loud = mixer.CreateSource("Music");
    mixer.SetVolume(loud, 3.0f);
    mixer.PlayOneShot(loud, Constant(0.4f, 10));
    // The first source is on the second frame of its shot and still gives 0.3. The new one adds
    // 0.4 at the capped volume; uncapped it would add 1.2.
    EXPECT_NEAR(RenderLeft(mixer, 1)[0], 0.3f + 0.4f, 1e-6f) << "volume is capped at 1";
}

TEST_F(MixerTest, StoppedSourceIsSilent) {
    const Mixer::SourceId id = PlayingSource("Effects", 0.25f);
    mixer.PlayOneShot(id, Constant(0.25f, 10000));
    EXPECT_NEAR(RenderLeft(mixer, 16)[0], 0.5f, 1e-6f);

    // The shot has thousands of frames left, so the silence below comes from Stop, which ends
    // one-shots as well as the main clip and does so from the very next frame.
    mixer.Stop(id);
    EXPECT_FALSE(mixer.IsPlaying(id));
    for (float sample : RenderLeft(mixer, 256)) {
        ASSERT_EQ(sample, 0.0f);
    }
}

TEST_F(MixerTest, ClipWithoutLoopEndsByItself) {
    const Mixer::SourceId id = PlayingSource("Effects", 0.25f, /*loop=*/false);
    const std::vector<float> out = RenderLeft(mixer, 1500);
    // Frames count from 0, so 999 is the last of the 1000 and 1000 is the first silent one.
    EXPECT_EQ(out[999], 0.25f);
    EXPECT_EQ(out[1000], 0.0f);
    EXPECT_FALSE(mixer.IsPlaying(id));
}

TEST_F(MixerTest, LoopingWrapsSampleExactAcrossBuffers) {
    std::vector<float> ramp;
    for (int i = 0; i < 7; ++i) {
        ramp.push_back(0.05f * (i + 1));
    }
    const Mixer::SourceId id = mixer.CreateSource("Music");
    mixer.SetClip(id, FromSamples(ramp));
    mixer.SetLoop(id, true);
    mixer.Play(id);

    // The 23 frames wrap at 7, 14 and 21, while the seam between the two renders falls at frame 5,
    // inside the clip. A position lost between renders or a sample repeated at a wrap would shift
    // all that follows.
    std::vector<float> out = RenderLeft(mixer, 5);
    const std::vector<float> rest = RenderLeft(mixer, 18);
    out.insert(out.end(), rest.begin(), rest.end());
    for (std::size_t k = 0; k < out.size(); ++k) {
        ASSERT_EQ(out[k], ramp[k % ramp.size()]) << "frame " << k;
    }
    EXPECT_TRUE(mixer.IsPlaying(id));
}

TEST_F(MixerTest, PlayRestartsTheMainClip) {
    std::vector<float> ramp = {0.1f, 0.2f, 0.3f, 0.4f};
    const Mixer::SourceId id = mixer.CreateSource("Music");
    mixer.SetClip(id, FromSamples(ramp));
    mixer.Play(id);
    RenderLeft(mixer, 2);
    mixer.Play(id);
    // Two frames were rendered before the second Play, so carrying on would give 0.3 here; 0.1
    // shows the start of the clip.
    EXPECT_EQ(RenderLeft(mixer, 1)[0], 0.1f);
}

TEST_F(MixerTest, LoudPileUpStaysWithinFullScaleAndStaysLoud) {
    std::vector<float> square;
    // Fifty frames at full scale up, then fifty down, so the pile-up presses against both limits.
    for (int i = 0; i < 400; ++i) {
        square.push_back((i / 50) % 2 == 0 ? 1.0f : -1.0f);
    }
    for (int s = 0; s < 8; ++s) {
        const Mixer::SourceId id = mixer.CreateSource("Effects");
        for (int k = 0; k < Mixer::MaxOneShotsPerSource; ++k) {
            mixer.PlayOneShot(id, FromSamples(square));
        }
    }
    // Render fills interleaved stereo: 400 frames take 800 floats.
    std::vector<float> stereo(800);
    mixer.Render(stereo.data(), 400);
    float peak = 0.0f;
    for (float sample : stereo) {
        ASSERT_GE(sample, -1.0f);
        ASSERT_LE(sample, 1.0f);
        peak = std::max(peak, std::abs(sample));
    }
    // Output turned down too far would pass the range checks above, so the peak must also stay
    // close to full scale.
    EXPECT_GT(peak, 0.95f);
}

TEST_F(MixerTest, BrokenSamplesDoNotReachTheOutput) {
    const Mixer::SourceId id = mixer.CreateSource("Effects");
    // One bad value per frame, so each kind is checked by itself and must come out as 0.
    mixer.PlayOneShot(id, FromSamples({NAN, INFINITY, -INFINITY}));
    for (float sample : RenderLeft(mixer, 3)) {
        ASSERT_EQ(sample, 0.0f);
    }
}

// The device thread renders while the game thread plays and stops; the mutex must keep every
// buffer whole. Bounded work, no waiting on the clock.
TEST_F(MixerTest, RenderingOnAnotherThreadWhileTheGamePlays) {
    const AudioClipPtr clip = Constant(0.3f, 300);
    std::atomic<bool> bad{false};
    std::thread device([&] {
        std::vector<float> buffer(512 * 2);
        for (int n = 0; n < 300; ++n) {
            mixer.Render(buffer.data(), 512);
            for (float sample : buffer) {
                // Written as a negated range test so that NaN, which fails both comparisons,
                // counts as bad too.
                if (!(sample >= -1.0f && sample <= 1.0f)) {
                    bad = true;
                }
            }
        }
    });
    std::vector<Mixer::SourceId> ids;
    for (int n = 0; n < 3000; ++n) {
        if (n % 7 == 0) {
            ids.push_back(mixer.CreateSource(n % 2 ? "Music" : "Effects"));
        }
        // The list is never empty here: the first pass adds a source, and the replacement below
        // removes one and adds one.
        const Mixer::SourceId id = ids[n % ids.size()];
        mixer.SetClip(id, clip);
        mixer.Play(id);
        mixer.PlayOneShot(id, clip, 0.5f);
        mixer.SetFloat("SFXVolume", n % 3 == 0 ? SilenceDecibels : 0.0f);
        if (n % 5 == 0) {
            mixer.Stop(id);
        }
        if (n % 11 == 0) {
            mixer.DestroySource(ids.front());
            // The destroyed id leaves the list at once, so no later pass uses it.
            ids.erase(ids.begin());
            ids.push_back(mixer.CreateSource("Effects"));
        }
    }
    // Joining comes before the flag is read and before the thread object goes out of scope, since
    // destroying a thread that is still joinable terminates the program.
    device.join();
    EXPECT_FALSE(bad);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(MixerTest, PlayLogNotesEachStartWithItsFrameClipAndSource) {
    const Mixer::SourceId music = mixer.CreateSource("Music", "Tune");
    const Mixer::SourceId effects = mixer.CreateSource("Effects", "Low");
    auto tune = std::make_shared<AudioClip>(*Constant(0.1f, 100));
    tune->name = "Music";
    auto blip = std::make_shared<AudioClip>(*Constant(0.1f, 100));
    blip->name = "Pickup";
    mixer.SetClip(music, tune);
    mixer.SetFrame(3);
    mixer.Play(music);
    mixer.SetFrame(7);
    mixer.PlayOneShot(effects, blip);
    mixer.PlayOneShot(effects, blip);
    // Nothing starts: no clip on the main slot, an empty one-shot.
    mixer.Play(effects);
    mixer.PlayOneShot(effects, nullptr);
    // Each record carries the frame last given to SetFrame. The two Pickup starts on frame 7 stay
    // separate records, and the two calls that start nothing leave none.
    const std::vector<Mixer::PlayRecord> expected = {
        {3, "Music", "Tune"}, {7, "Pickup", "Low"}, {7, "Pickup", "Low"}};
    EXPECT_EQ(mixer.PlayLog(), expected);
    mixer.ClearPlayLog();
    EXPECT_TRUE(mixer.PlayLog().empty());
}

TEST_F(MixerTest, PlayLogDropsTheOldestBeyondItsCapacity) {
    const Mixer::SourceId id = mixer.CreateSource("Effects", "Low");
    auto blip = std::make_shared<AudioClip>(*Constant(0.1f, 10));
    for (std::size_t i = 0; i < Mixer::PlayLogCapacity + 5; ++i) {
        mixer.SetFrame(static_cast<long long>(i));
        mixer.PlayOneShot(id, blip);
    }
    const std::vector<Mixer::PlayRecord> log = mixer.PlayLog();
    ASSERT_EQ(log.size(), Mixer::PlayLogCapacity);
    // The frames logged run from 0 to PlayLogCapacity + 4, so the five oldest, 0 to 4, have been
    // dropped.
    EXPECT_EQ(log.front().frame, 5);
    EXPECT_EQ(log.back().frame, static_cast<long long>(Mixer::PlayLogCapacity + 4));
}

TEST_F(MixerTest, GroupPeaksMeterWhatEachBranchLetThrough) {
    PlayingSource("Music", 0.25f);
    PlayingSource("Effects", 0.5f);
    ASSERT_TRUE(mixer.SetFloat("SFXVolume", SilenceDecibels));
    std::vector<float> out(64 * Mixer::Channels);
    mixer.Render(out.data(), 64);
    // Peaks are taken after the group level: Effects plays 0.5 but reads 0, which leaves Master
    // with the 0.25 from Music. An unknown name reads 0 as well.
    EXPECT_FLOAT_EQ(mixer.GroupPeak("Music"), 0.25f);
    EXPECT_EQ(mixer.GroupPeak("Effects"), 0.0f);
    EXPECT_FLOAT_EQ(mixer.GroupPeak("Master"), 0.25f);
    EXPECT_EQ(mixer.GroupPeak("NoSuchGroup"), 0.0f);

    // Past the ramp from silence, the effects reach their level.
    ASSERT_TRUE(mixer.SetFloat("SFXVolume", 0.0f));
    // Twice the ramp length leaves a whole ramp of frames at the final level after the climb.
    out.resize(2 * Mixer::GainRampFrames * Mixer::Channels);
    mixer.Render(out.data(), 2 * Mixer::GainRampFrames);
    EXPECT_NEAR(mixer.GroupPeak("Effects"), 0.5f, 1e-6f);
    EXPECT_NEAR(mixer.GroupPeak("Master"), 0.5f, 1e-6f);
    mixer.ResetPeaks();
    EXPECT_EQ(mixer.GroupPeak("Master"), 0.0f);
}

}  // namespace
}  // namespace engine
