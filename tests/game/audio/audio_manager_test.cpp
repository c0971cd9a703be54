#include "game/audio/audio_manager.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/audio/offline_audio.h"
#include "game/game_components.h"
#include "game/state/settings_keys.h"
#include "support/audio_manager_builder.h"
#include "support/game_fixture.h"
#include "support/provided_service.h"

namespace {

using game::AudioManager;
using game::SettingsKeys;
using testing_support::MakeAudioManager;

// The game's own mixer and clips under the engine of the test.
class AudioManagerTest : public testing_support::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        game::RegisterGameComponents();
    }

    float Level(const char* parameter) const {
        float db = 1000.0f;
        EXPECT_TRUE(audio->mixer().GetFloat(parameter, db)) << parameter;
        return db;
    }

    std::vector<engine::Mixer::PlayRecord> Played() const { return audio->mixer().PlayLog(); }

    testing_support::ProvidedService<engine::AudioSystem> audio{engine(), CAKERUN_CONTENT_DIR};
};

// An empty optional leaves the key unwritten, as on a first start. The levels are in decibels: -80
// is off for both, on is -10.47 for music and 0 for effects.
struct StoredSwitches {
    const char* name;
    std::optional<int> music;
    std::optional<int> sound;
    float musicDb;
    float sfxDb;
    int soundAfter;
};

class AudioManagerStartTest : public AudioManagerTest,
                              public ::testing::WithParamInterface<StoredSwitches> {};

TEST_P(AudioManagerStartTest, AppliesTheStoredSwitchesAndStoresTheSoundSwitchAgain) {
    const StoredSwitches& c = GetParam();
    if (c.music) {
        engine().Settings().SetInt(SettingsKeys::Music, *c.music);
    }
    if (c.sound) {
        engine().Settings().SetInt(SettingsKeys::Sound, *c.sound);
    }
    // The layout's own levels must not pass for the manager's.
    audio->mixer().SetFloat(AudioManager::MusicVolumeParameter, 5.0f);
    audio->mixer().SetFloat(AudioManager::SfxVolumeParameter, 5.0f);
    engine::Ref<AudioManager> manager = MakeAudioManager(engine());
    ASSERT_TRUE(manager);
    EXPECT_EQ(AudioManager::Instance.Get(), manager.Get());
    EXPECT_FLOAT_EQ(Level(AudioManager::MusicVolumeParameter), c.musicDb);
    EXPECT_FLOAT_EQ(Level(AudioManager::SfxVolumeParameter), c.sfxDb);
    EXPECT_EQ(engine().Settings().GetInt(SettingsKeys::Sound, -1), c.soundAfter);
    EXPECT_EQ(manager->SFX(), c.soundAfter == 1);
    // The music switch is never written.
    EXPECT_EQ(engine().Settings().HasKey(SettingsKeys::Music), c.music.has_value());
}

// Only 1 reads as on. In the last case sound 2 gives -80 dB and is stored again as 0, while music
// 5 gives -80 dB too but stays in the settings as it was.
INSTANTIATE_TEST_SUITE_P(
    Stored, AudioManagerStartTest,
    ::testing::Values(StoredSwitches{"FreshInstall", std::nullopt, std::nullopt, -10.47f, 0.0f, 1},
                      StoredSwitches{"BothOn", 1, 1, -10.47f, 0.0f, 1},
                      StoredSwitches{"BothOff", 0, 0, -80.0f, -80.0f, 0},
                      StoredSwitches{"MusicOffOnly", 0, 1, -80.0f, 0.0f, 1},
                      StoredSwitches{"OtherValuesReadAsOff", 5, 2, -80.0f, -80.0f, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioManagerTest, SoundSwitchedOffStaysOffAfterARestart) {
    engine::Ref<AudioManager> manager = MakeAudioManager(engine());
    manager->SetSFX(false);
    EXPECT_FLOAT_EQ(Level(AudioManager::SfxVolumeParameter), -80.0f);
    EXPECT_EQ(engine().Settings().GetInt(SettingsKeys::Sound, -1), 0);
    EXPECT_FALSE(manager->SFX());

    engine().Destroy(manager->gameObject());
    Tick();
    audio->mixer().SetFloat(AudioManager::SfxVolumeParameter, 0.0f);
    engine::Ref<AudioManager> restarted = MakeAudioManager(engine());
    EXPECT_EQ(AudioManager::Instance.Get(), restarted.Get());
    EXPECT_FLOAT_EQ(Level(AudioManager::SfxVolumeParameter), -80.0f);
    EXPECT_FALSE(restarted->SFX());

    restarted->SetSFX(true);
    EXPECT_FLOAT_EQ(Level(AudioManager::SfxVolumeParameter), 0.0f);
    EXPECT_EQ(engine().Settings().GetInt(SettingsKeys::Sound, -1), 1);
}

TEST_F(AudioManagerTest, MusicToggleSilencesTheMusicForThisRunOnly) {
    engine::Ref<AudioManager> manager = MakeAudioManager(engine());
    manager->MusicToggle(false);
    EXPECT_FLOAT_EQ(Level(AudioManager::MusicVolumeParameter), -80.0f);
    EXPECT_FALSE(engine().Settings().HasKey(SettingsKeys::Music));
    manager->MusicToggle(true);
    EXPECT_FLOAT_EQ(Level(AudioManager::MusicVolumeParameter), -10.47f);

    // The mixer is left at -80 dB when this manager goes. With no stored key the next one counts
    // music as on, so it must set the level itself.
    manager->MusicToggle(false);
    engine().Destroy(manager->gameObject());
    Tick();
    MakeAudioManager(engine());
    EXPECT_FLOAT_EQ(Level(AudioManager::MusicVolumeParameter), -10.47f);
}

TEST_F(AudioManagerTest, ASecondManagerRemovesItselfAndTheFirstSurvivesALoad) {
    engine::Ref<AudioManager> first = MakeAudioManager(engine());
    engine::Ref<AudioManager> second = MakeAudioManager(engine());
    Tick();
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(AudioManager::Instance.Get(), first.Get());
    engine().SetSceneSource(std::make_unique<testing_support::TestScenes>());
    // Loading another scene must not take the first manager along, nor clear Instance.
    ASSERT_TRUE(engine().LoadSceneNow(2));
    Tick();
    EXPECT_TRUE(first);
    EXPECT_EQ(AudioManager::Instance.Get(), first.Get());
}

TEST_F(AudioManagerTest, TwoEffectsInOneFrameBothSoundOnTheLowSource) {
    engine::Ref<AudioManager> manager = MakeAudioManager(engine());
    Tick(3);
    audio->mixer().ClearPlayLog();
    manager->PlaySFX(manager->reward);
    manager->PlaySFX(manager->newItemPopup);
    const long long frame = engine().time.frameCount;
    const std::vector<engine::Mixer::PlayRecord> expected = {{frame, "Reward", "Low"},
                                                             {frame, "NewItemPopup", "Low"}};
    EXPECT_EQ(Played(), expected);
    audio->mixer().ResetPeaks();
    engine::OfflineAudio out(audio->mixer());
    out.Advance(0.05);
    EXPECT_GT(audio->mixer().GroupPeak("Effects"), 0.01f);
    EXPECT_TRUE(manager->lowAudioSource->isPlaying());
    EXPECT_FALSE(manager->midAudioSource->isPlaying());
}

TEST_F(AudioManagerTest, PlayOnANamedSourcePlaysThereAndNotOnTheLowOne) {
    engine::Ref<AudioManager> manager = MakeAudioManager(engine());
    audio->mixer().ClearPlayLog();
    manager->PlayOn(manager->midAudioSource, manager->sellGate);
    ASSERT_EQ(Played().size(), 1u);
    EXPECT_EQ(Played()[0].clip, "Sell");
    EXPECT_EQ(Played()[0].source, "Mid");
    EXPECT_TRUE(manager->midAudioSource->isPlaying());
    EXPECT_FALSE(manager->lowAudioSource->isPlaying());
}

// Ticks of 1/100 s put the routine's 0.1 s waits on whole frames.
TEST_F(AudioManagerTest, VolumeDownStopsFullMusicAtTheSixthStepHalfASecondOn) {
    engine::Ref<AudioManager> manager = MakeAudioManager(engine());
    Tick();
    engine::AudioSource* music = manager->musicAudioSource.Get();
    ASSERT_TRUE(music->isPlaying());
    manager->VolumeDownMusic();
    // The first step runs inside the call, taking the volume from 1.0 to 0.8 before any frame.
    EXPECT_FLOAT_EQ(music->volume, 0.8f);
    std::vector<float> volumes;
    for (int step = 1; step <= 4; ++step) {
        Tick(10, 0.01f);
        volumes.push_back(music->volume);
        // The step made by the call is number one, so the first pass of this loop sees step two.
        // The volumes run 0.6, 0.4, 0.2 and almost 0.
        EXPECT_TRUE(music->isPlaying()) << "step " << step + 1;
    }
    EXPECT_NEAR(volumes[0], 0.6f, 1e-6f);
    EXPECT_NEAR(volumes[2], 0.2f, 1e-6f);
    // The fifth step leaves a float remainder above zero, so the music still plays.
    EXPECT_GT(volumes[3], 0.0f);
    EXPECT_LT(volumes[3], 1e-6f);
    // Nine frames are 0.09 s, still inside the wait. The tenth completes it: 40 + 10 frames of
    // 0.01 s are the half second, and this sixth step stops the source.
    Tick(9, 0.01f);
    EXPECT_TRUE(music->isPlaying());
    Tick(1, 0.01f);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->volume, 0.0f);
    // The switch and the levels are not the routine's business.
    EXPECT_FLOAT_EQ(Level(AudioManager::MusicVolumeParameter), -10.47f);
}

TEST_F(AudioManagerTest, VolumeDownOnSilentMusicStopsItAtTheFirstStep) {
    engine::Ref<AudioManager> manager = MakeAudioManager(engine());
    Tick();
    engine::AudioSource* music = manager->musicAudioSource.Get();
    music->volume = 0.0f;
    ASSERT_TRUE(music->isPlaying());
    // With the volume already at zero there is nothing to lower, so the stop comes within the call
    // and no frame is needed.
    manager->VolumeDownMusic();
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioManagerTest, WithoutSoundTheSwitchIsStillStored) {
    engine::AudioSystem* running = engine().Service<engine::AudioSystem>();
    ASSERT_EQ(running, &*audio);
    engine::Ref<AudioManager> manager = MakeAudioManager(engine());
    manager->sfxMixer = "NoSuchGroup";
    manager->SetSFX(false);
    EXPECT_FLOAT_EQ(Level(AudioManager::SfxVolumeParameter), 0.0f);
    EXPECT_EQ(engine().Settings().GetInt(SettingsKeys::Sound, -1), 0);
}

TEST_F(AudioManagerTest, EveryEffectIsAShortSoundOfItsOwn) {
    engine::Ref<AudioManager> manager = MakeAudioManager(engine());
    const std::vector<std::string> effects = {
        manager->collectCake, manager->gate,        manager->cream,     manager->slicerMachine,
        manager->scoreBoard,  manager->destroyCake, manager->fireworks, manager->sellGate,
        manager->reward,      manager->newItemPopup};
    std::vector<engine::AudioClipPtr> clips;
    for (const std::string& path : effects) {
        engine::AudioClipPtr clip = audio->LoadClip(path);
        ASSERT_NE(clip, nullptr) << path;
        EXPECT_GT(clip->length(), 0.03f) << path;
        EXPECT_LT(clip->length(), 2.0f) << path;
        for (const engine::AudioClipPtr& other : clips) {
            EXPECT_NE(clip->samples, other->samples) << path << " sounds as " << other->name;
        }
        clips.push_back(clip);
    }
    engine::AudioClipPtr music = audio->LoadClip(manager->mainMusic);
    ASSERT_NE(music, nullptr);
    EXPECT_GT(music->length(), 5.0f);
}

}  // namespace
