#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "engine/audio/offline_audio.h"
#include "engine/core/transform.h"
#include "engine/platform/data_folder.h"
#include "engine/prefs/sqlite_settings_store.h"
#include "game/stack/base_collectable.h"
#include "game/stack/main_container.h"
#include "game/state/settings_keys.h"
#include "support/temp_folder.h"
#include "support/test_level_options.h"

// The test level played headless from its start panel with a drag into the sell gate's lane and
// back, heard through the mixer: which clips started when, and what each group let through.
namespace {

using engine::Mixer;

constexpr long long Frames = 480;
constexpr float Dt = 1.0f / 60.0f;

// One pixel of drag moves the hand 1/6 unit: 36 pixels take it six units over, into the sell
// gate's lane, as the front cakes come up to it.
const char* const DragScript =
    "391 press 270 300\n392 move 306 300\n393 release 306 300\n"
    "436 press 270 300\n437 move 234 300\n438 release 234 300\n";

struct HeardRun {
    std::string error;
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
    const app::Options options = testing_support::TestLevelRun(folder, DragScript);
    if (!soundOn) {
        const std::string data = engine::platform::UserDataFolder(options.dataDir);
        std::unique_ptr<engine::SettingsStore> store = engine::SqliteSettingsStore::Open(
            (std::filesystem::path(data) / "settings.db").string());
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
    engine::OfflineAudio speakers(mixer);
    std::set<std::string> before;
    for (long long frame = 1; frame <= Frames; ++frame) {
        session->Tick(frame, Dt);
        speakers.Advance(Dt);
        const std::set<std::string> now = StackedCakes();
        for (const std::string& name : now) {
            if (before.count(name) == 0) {
                run.pickups.push_back(frame);
            }
        }
        before = now;
    }
    run.played = mixer.PlayLog();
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
