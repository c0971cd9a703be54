#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "engine/core/transform.h"
#include "game/stack/base_collectable.h"
#include "game/stack/main_container.h"
#include "game/state/settings_keys.h"
#include "support/result_helpers.h"
#include "support/temp_folder.h"
#include "support/test_level_options.h"
#include "support/wav_file.h"

// The test level played headless from its start panel with a drag into the sell gate's lane and
// back, heard through the mixer: which clips started when, and what each group let through.
namespace {

using engine::Mixer;

constexpr long long SoundFrames = 480;
using testing_support::Dt;

// A pixel of drag on the 540-wide screen moves the hand 2 reference pixels × swerveSpeed 1.5 /
// 60 = 1/20 unit: 120 pixels take it six units over, into the sell gate's lane, as the front
// cakes come up to it.
const char* const DragScript =
    "391 press 270 300\n392 move 390 300\n393 release 390 300\n"
    "436 press 270 300\n437 move 150 300\n438 release 150 300\n";

struct HeardRun {
    std::string error;
    // What --audio-out wrote, and the clips the log names, by name.
    testing_support::WavSound wav;
    std::map<std::string, engine::AudioClipPtr> clips;
    // The frame of each cake joining the stack, one entry per cake.
    std::vector<long long> pickups;
    std::vector<Mixer::PlayRecord> played;
    float effectsPeak = 0.0f;
    float musicPeak = 0.0f;
};

std::set<std::string> StackedCakes() {
    std::set<std::string> names;
    if (const game::MainContainer* container = game::MainContainer::instance.Get()) {
        const engine::Transform* stack = container->transform();
        for (int i = 0; i < stack->childCount(); ++i) {
            if (stack->GetChild(i)->GetComponent<game::BaseCollectable>() != nullptr) {
                names.insert(stack->GetChild(i)->gameObject()->name);
            }
        }
    }
    return names;
}

HeardRun PlayHeard(bool soundOn) {
    HeardRun run;
    testing_support::TempFolder folder;
    app::Options options = testing_support::TestLevelRun(folder, DragScript);
    options.audioOutFile = folder.File("run.wav");
    if (!soundOn) {
        std::unique_ptr<engine::SettingsStore> store = testing_support::OpenRunSettings(options);
        store->SetInt(game::SettingsKeys::Sound, 0);
        store->Sync();
    }
    engine::Result<std::unique_ptr<app::GameSession>> opened = app::GameSession::Open(options);
    if (!opened) {
        run.error = opened.error();
        return run;
    }
    std::unique_ptr<app::GameSession> session = std::move(*opened);
    Mixer& mixer = session->audio().mixer();
    std::set<std::string> before;
    for (long long frame = 1; frame <= SoundFrames; ++frame) {
        session->Tick(frame, Dt);
        const std::set<std::string> now = StackedCakes();
        for (const std::string& name : now) {
            if (before.count(name) == 0) {
                run.pickups.push_back(frame);
            }
        }
        before = now;
    }
    bool written = false;
    session->Finish(written);
    if (!written || !testing_support::Into(testing_support::ReadWav(options.audioOutFile), run.wav,
                                           run.error)) {
        run.error += " (the run's WAV)";
        return run;
    }
    run.played = mixer.PlayLog();
    for (const Mixer::PlayRecord& record : run.played) {
        run.clips[record.clip] = session->audio().LoadClip("Audio/Clips/" + record.clip);
    }
    run.effectsPeak = mixer.GroupPeak("Effects");
    run.musicPeak = mixer.GroupPeak("Music");
    return run;
}

std::vector<long long> FramesOf(const HeardRun& run, const std::string& clip,
                                const std::string& source) {
    std::vector<long long> frames;
    for (const Mixer::PlayRecord& record : run.played) {
        if (record.clip == clip && record.source == source) {
            frames.push_back(record.frame);
        }
    }
    return frames;
}

// Each frame of 1/60 s mixes this many samples after its tick, so a sound started in a frame
// sounds from the first of them.
constexpr std::size_t FrameSamples = Mixer::SampleRate / 60;

// A logged start as the WAV should hold it: its clip from the first sample of its frame's mix,
// once for an effect, looped to the end for the music.
struct Voice {
    const std::vector<float>* clip;
    std::size_t start;
    std::size_t end;
    double At(std::size_t t) const { return (*clip)[(t - start) % clip->size()]; }
};

std::vector<Voice> VoicesOf(const HeardRun& run) {
    std::vector<Voice> voices;
    const std::size_t total = run.wav.Frames();
    for (const Mixer::PlayRecord& record : run.played) {
        const std::vector<float>& clip = run.clips.at(record.clip)->samples;
        // Sounds started while the session opened, before frame 1, start with the recording.
        const std::size_t start =
            static_cast<std::size_t>(std::max(record.frame - 1, 0LL)) * FrameSamples;
        const std::size_t end =
            record.source == "Music" ? total : std::min(total, start + clip.size());
        voices.push_back({&clip, start, end});
    }
    return voices;
}

// The level of each voice that best explains the left channel, by least squares. A faint ridge
// keeps two starts of one clip in one frame from making the system singular.
std::vector<double> FitLevels(const std::vector<Voice>& voices, const std::vector<float>& wav) {
    const std::size_t n = voices.size();
    std::vector<std::vector<double>> system(n, std::vector<double>(n + 1, 0.0));
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i; j < n; ++j) {
            double sum = 0.0;
            const std::size_t end = std::min(voices[i].end, voices[j].end);
            for (std::size_t t = std::max(voices[i].start, voices[j].start); t < end; ++t) {
                sum += voices[i].At(t) * voices[j].At(t);
            }
            system[i][j] = system[j][i] = sum + (i == j ? 1e-6 : 0.0);
        }
        for (std::size_t t = voices[i].start; t < voices[i].end; ++t) {
            system[i][n] += wav[2 * t] * voices[i].At(t);
        }
    }
    for (std::size_t col = 0; col < n; ++col) {
        std::size_t pivot = col;
        for (std::size_t row = col + 1; row < n; ++row) {
            if (std::abs(system[row][col]) > std::abs(system[pivot][col])) {
                pivot = row;
            }
        }
        std::swap(system[col], system[pivot]);
        for (std::size_t row = 0; row < n; ++row) {
            if (row != col) {
                const double factor = system[row][col] / system[col][col];
                for (std::size_t k = col; k <= n; ++k) {
                    system[row][k] -= factor * system[col][k];
                }
            }
        }
    }
    std::vector<double> levels(n);
    for (std::size_t i = 0; i < n; ++i) {
        levels[i] = system[i][n] / system[i][i];
    }
    return levels;
}

class LevelSound : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        on_ = new HeardRun(PlayHeard(true));
        off_ = new HeardRun(PlayHeard(false));
    }
    static void TearDownTestSuite() {
        delete on_;
        delete off_;
    }
    void SetUp() override {
        ASSERT_TRUE(on_->error.empty()) << on_->error;
        ASSERT_TRUE(off_->error.empty()) << off_->error;
    }
    static HeardRun* on_;
    static HeardRun* off_;
};

HeardRun* LevelSound::on_ = nullptr;
HeardRun* LevelSound::off_ = nullptr;

TEST_F(LevelSound, EachPickupStartsThePickupClipOnTheLowSourceInItsFrame) {
    ASSERT_GE(on_->pickups.size(), 5u);
    EXPECT_EQ(FramesOf(*on_, "Pickup", "Low"), on_->pickups);
    // Nothing else plays the pickup clip, and nothing goes to the high source.
    EXPECT_TRUE(FramesOf(*on_, "Pickup", "Mid").empty());
    for (const Mixer::PlayRecord& record : on_->played) {
        EXPECT_NE(record.source, "High") << record.clip << " at " << record.frame;
    }
}

TEST_F(LevelSound, TheLogRunsInFrameOrderFromTheMusicOn) {
    ASSERT_FALSE(on_->played.empty());
    EXPECT_EQ(on_->played.front().clip, "Music");
    EXPECT_EQ(on_->played.front().source, "Music");
    EXPECT_TRUE(std::is_sorted(
        on_->played.begin(), on_->played.end(),
        [](const Mixer::PlayRecord& a, const Mixer::PlayRecord& b) { return a.frame < b.frame; }));
}

// The recording holds every logged start from the first sample of its frame and nothing else:
// the logged clips, each at a level of its own, add up to it within its 16-bit rounding. A start
// heard a frame early or late, one heard but not logged, or one logged but not heard, would
// leave a whole clip's worth of error.
TEST_F(LevelSound, TheWavIsTheLoggedClipsEachFromTheFirstSampleOfItsFrame) {
    const testing_support::WavSound& wav = on_->wav;
    EXPECT_EQ(wav.channels, Mixer::Channels);
    EXPECT_EQ(wav.sampleRate, Mixer::SampleRate);
    ASSERT_EQ(wav.Frames(), static_cast<std::size_t>(SoundFrames) * FrameSamples);
    for (const auto& [name, clip] : on_->clips) {
        ASSERT_NE(clip, nullptr) << name;
    }
    const std::vector<Voice> voices = VoicesOf(*on_);
    const std::vector<double> levels = FitLevels(voices, wav.samples);
    for (std::size_t i = 0; i < voices.size(); ++i) {
        EXPECT_GT(levels[i], 0.01) << on_->played[i].clip << " at " << on_->played[i].frame;
    }
    std::vector<double> mix(wav.Frames(), 0.0);
    for (std::size_t i = 0; i < voices.size(); ++i) {
        for (std::size_t t = voices[i].start; t < voices[i].end; ++t) {
            mix[t] += levels[i] * voices[i].At(t);
        }
    }
    double worst = 0.0;
    std::size_t worstAt = 0;
    for (std::size_t t = 0; t < mix.size(); ++t) {
        ASSERT_EQ(wav.samples[2 * t], wav.samples[2 * t + 1]) << "centred, at sample " << t;
        if (std::abs(wav.samples[2 * t] - mix[t]) > worst) {
            worst = std::abs(wav.samples[2 * t] - mix[t]);
            worstAt = t;
        }
    }
    EXPECT_LT(worst, 2.0 / 32767.0) << "in frame " << worstAt / FrameSamples + 1;
}

TEST_F(LevelSound, TheSellGateRingsOnTheMidSourceForTheCakesItSells) {
    const std::vector<long long> sells = FramesOf(*on_, "Sell", "Mid");
    ASSERT_FALSE(sells.empty());
    EXPECT_GT(sells.front(), 391);
}

TEST_F(LevelSound, WithSoundStoredOffTheEffectsAreSilentAndTheMusicPlays) {
    EXPECT_GT(on_->effectsPeak, 0.01f);
    EXPECT_GT(on_->musicPeak, 0.01f);
    EXPECT_EQ(off_->effectsPeak, 0.0f);
    EXPECT_GT(off_->musicPeak, 0.01f);
    // The same run: the effects start as before, only nobody hears them.
    EXPECT_EQ(FramesOf(*off_, "Pickup", "Low"), off_->pickups);
    EXPECT_EQ(off_->pickups, on_->pickups);
}

}  // namespace
