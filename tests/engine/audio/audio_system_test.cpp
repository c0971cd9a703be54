#include "engine/audio/audio_system.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio_test_support.h"
#include "engine/assets/asset_database.h"
#include "engine/audio/audio_components.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/decibels.h"
#include "engine/reflect/component_registry.h"
#include "engine/reflect/load_context.h"
#include "support/engine_fixture.h"
#include "support/result_helpers.h"

namespace engine {
namespace {

using audio_test::Constant;
using audio_test::LogLines;
using audio_test::Peak;
using audio_test::RenderLeft;
using audio_test::TempFolder;

// Effects states no volume, which must read as 0 dB. The exposed names are the ones GetFloat and
// SetFloat take, and they differ from the group names: "SFXVolume" stands for Effects.
constexpr const char* kLayout = R"({
  "groups": [{"name": "Master"}, {"name": "Music", "volume": -10.47},
             {"name": "Effects", "parent": "Master"}],
  "exposed": {"MusicVolume": "Music", "SFXVolume": "Effects"}})";

constexpr const char* kBlip = R"({"kind": "tone", "frequency": 880, "duration": 0.1})";

TEST(AudioSystemTest, ReadsTheMixerLayoutAndCachesClips) {
    TempFolder root;
    root.Write("Audio/Mixer.json", kLayout);
    root.Write("Audio/Clips/Blip.json", kBlip);
    LogLines log;
    // The layout is read during construction, so Mixer.json has to be written before this line.
    // Clips are read when they are asked for.
    AudioSystem system(root.Path());

    float db = 0.0f;
    ASSERT_TRUE(system.mixer().GetFloat("MusicVolume", db));
    EXPECT_FLOAT_EQ(db, -10.47f);
    ASSERT_TRUE(system.mixer().GetFloat("SFXVolume", db));
    EXPECT_FLOAT_EQ(db, 0.0f);
    EXPECT_EQ(system.mixer().GroupNames(),
              (std::vector<std::string>{"Master", "Music", "Effects"}));

    const AudioClipPtr clip = system.LoadClip("Audio/Clips/Blip");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "Blip");
    // 0.1 s at 44100 frames a second.
    EXPECT_EQ(clip->frames(), 4410u);
    // The pointers are compared, so the second call must return the very same clip and not an
    // equal one built again.
    EXPECT_EQ(system.LoadClip("Audio/Clips/Blip"), clip);
    EXPECT_EQ(log.Count(), 0u);
}

TEST(AudioSystemTest, ClipsBuiltAheadAreTheClipsAndKeepTheirFaultsUntilAskedFor) {
    TempFolder root;
    root.Write("Audio/Clips/Blip.json", kBlip);
    root.Write("Audio/Clips/Broken.json", R"({"kind": "tone", "duration": -1})");
    root.Write("Audio/Clips/Notes.txt", "not a clip");
    const Result<AudioClipPtr> alone =
        AudioSystem::BuildClip(ContentRoot(root.Path()), "Audio/Clips/Broken");
    ASSERT_FALSE(alone);
    LogLines log;
    AudioSystem system(root.Path());
    system.BuildAhead("Audio/Clips");
    system.BuildAhead("Audio/None");

    const Status broken = system.PrepareClip("Audio/Clips/Broken");
    ASSERT_FALSE(broken);
    EXPECT_EQ(broken.error(), alone.error());
    EXPECT_EQ(system.LoadClip("Audio/Clips/Broken"), nullptr);  // asked again: built again
    EXPECT_EQ(log.Errors().size(), 1u);
    const AudioClipPtr blip = system.LoadClip("Audio/Clips/Blip");
    ASSERT_NE(blip, nullptr);
    EXPECT_EQ(blip->name, "Blip");
    EXPECT_EQ(blip->samples,
              (*AudioSystem::BuildClip(ContentRoot(root.Path()), "Audio/Clips/Blip"))->samples);
}

struct BadLayout {
    const char* name;
    // Null means that no file is written at all.
    const char* text;
    const char* message;
};

// The two oversized volumes fail in different places. 1e400 does not fit a double, so it is
// refused as malformed JSON; -1e300 fits a double but not a float, whose limit is about 3.4e38, so
// the layout's own check refuses it and can name the group.
const BadLayout kBadLayouts[] = {
    {"Missing", nullptr, "there is no such file"},
    {"MalformedJson", R"({"groups": [)", "malformed JSON"},
    {"UnknownParent", R"({"groups": [{"name": "Music", "parent": "Radio"}]})",
     "groups[0]: mixer group \"Music\" names an unknown parent \"Radio\""},
    {"DuplicateGroup", R"({"groups": [{"name": "Music"}, {"name": "Music"}]})",
     "groups[1]: there is already a mixer group \"Music\""},
    {"VolumeAsText", R"({"groups": [{"name": "Music", "volume": "loud"}]})",
     "\"volume\" must be a number of decibels"},
    {"ExposedUnknownGroup", R"({"exposed": {"MusicVolume": "Music"}})",
     "names an unknown group \"Music\""},
    {"VolumeBeyondADouble", R"({"groups": [{"name": "Music", "volume": 1e400}]})",
     "malformed JSON at line 1, column "},
    {"VolumeBeyondAFloat", R"({"groups": [{"name": "Music", "volume": -1e300}]})",
     "groups[0]: \"volume\" must be a number of decibels within a float"},
    {"ListsNestedTooDeep", R"({"groups": [[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]})",
     "lists nest deeper than 16 levels"},
};

class AudioMixerLayoutTest : public ::testing::TestWithParam<BadLayout> {};

// Start-up stops on the mixer's status, so the system itself logs nothing.
TEST_P(AudioMixerLayoutTest, KeepsOneLineNamingTheFileAndKeepsMaster) {
    TempFolder root;
    if (GetParam().text != nullptr) {
        root.Write("Audio/Mixer.json", GetParam().text);
    }
    LogLines log;
    AudioSystem system(root.Path());
    const std::string error = system.mixerStatus().error();
    EXPECT_EQ(log.Count(), 0u);
    // rfind with position 0 matches only at the start, so this demands that the line begin with
    // the file's path.
    EXPECT_EQ(error.rfind(root.Path() + "/Audio/Mixer.json", 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
    // None of the bad layouts declares Master, so the mixer must have that group without help from
    // the file.
    EXPECT_TRUE(system.mixer().HasGroup("Master"));
}

INSTANTIATE_TEST_SUITE_P(Audio, AudioMixerLayoutTest, ::testing::ValuesIn(kBadLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

class AudioSourceTest : public testing_support::EngineTest {
  protected:
    AudioSourceTest() {
        root.Write("Audio/Mixer.json", kLayout);
        system = std::make_unique<AudioSystem>(root.Path());
        engine().Provide<AudioSystem>(system.get());
    }
    ~AudioSourceTest() override {
        ShutDown();
        system.reset();
    }

    // Builds the source on an inactive object and activates it only after the fields are set.
    // Awaking happens on activation, so playOnAwake sees the right clip and group; on an active
    // object it would run before they were filled in.
    AudioSource* MakeSource(const std::string& clip, const std::string& group,
                            bool playOnAwake = false) {
        GameObject* object = engine().CreateGameObject("Speaker");
        object->SetActive(false);
        AudioSource* source = object->AddComponent<AudioSource>();
        source->clip = clip;
        source->outputGroup = group;
        source->playOnAwake = playOnAwake;
        object->SetActive(true);
        return source;
    }

    TempFolder root;
    std::unique_ptr<AudioSystem> system;
};

struct BadClipFile {
    const char* name;
    const char* text;  // nullptr: no file at all
    const char* message;
};

const BadClipFile kBadClipFiles[] = {
    {"Missing", nullptr, "there is no such file"},
    {"MalformedJson", R"({"kind": "tone",)", "malformed JSON"},
    {"BadDescription", R"({"kind": "tone", "frequency": 440, "duration": -1})",
     "clip: \"duration\" must be"},
};

// The engine fixture is already a GoogleTest Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class AudioBadClipTest : public AudioSourceTest,
                         public ::testing::WithParamInterface<BadClipFile> {};

TEST_P(AudioBadClipTest, LogsOneErrorNamingTheFileAndPlaysNothing) {
    if (GetParam().text != nullptr) {
        root.Write("Audio/Clips/Broken.json", GetParam().text);
    }
    LogLines log;
    AudioSource* source = MakeSource("Audio/Clips/Broken", "Effects");
    // Play, the one-shot, the second Play and the LoadClip below all ask for the same broken clip,
    // yet a single error may be logged. Three frames in between show that updates do not repeat it
    // either.
    source->Play();
    source->PlayOneShot("Audio/Clips/Broken");
    source->Play();
    Tick(3);

    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Peak(RenderLeft(system->mixer(), 512)), 0.0f);
    EXPECT_EQ(system->LoadClip("Audio/Clips/Broken"), nullptr);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Others().size(), 0u);
    const std::string& line = log.Errors()[0];
    EXPECT_NE(line.find(root.Path() + "/Audio/Clips/Broken.json"), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().message), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(Audio, AudioBadClipTest, ::testing::ValuesIn(kBadClipFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioSourceTest, PlaysOnAwakeThroughItsGroupAndStopsWhenDisabled) {
    system->AddClip("Audio/Clips/Hum", Constant(0.5f, 100000));
    AudioSource* source = MakeSource("Audio/Clips/Hum", "Music", /*playOnAwake=*/true);
    EXPECT_TRUE(source->isPlaying());
    // There was no call to Play: activation alone started the clip. At -10.47 dB the gain is about
    // 0.30, so a sample of 0.5 comes out near 0.15.
    EXPECT_NEAR(RenderLeft(system->mixer(), 1)[0], 0.5f * DecibelsToGain(-10.47f), 1e-5f);

    system->mixer().SetFloat("MusicVolume", SilenceDecibels);
    // Gain changes are spread over GainRampFrames, so one whole ramp is rendered and dropped
    // before exact silence is expected.
    RenderLeft(system->mixer(), Mixer::GainRampFrames);
    EXPECT_EQ(Peak(RenderLeft(system->mixer(), 64)), 0.0f);
    EXPECT_TRUE(source->isPlaying()) << "a silenced group still plays on";

    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, FieldChangesReachTheMixerOnTheNextFrame) {
    system->AddClip("Audio/Clips/Hum", Constant(0.5f, 100000));
    AudioSource* source = MakeSource("Audio/Clips/Hum", "Effects");
    source->loop = true;
    source->Play();
    // Rendered without a Tick, so Play itself has to hand the sound to the mixer.
    EXPECT_NEAR(RenderLeft(system->mixer(), 1)[0], 0.5f, 1e-6f);

    source->volume = 0.5f;
    // The volume is a plain field, and the mixer learns of a change when the source updates. After
    // that the ramp has to pass before the level settles at 0.5 * 0.5 = 0.25.
    Tick();
    RenderLeft(system->mixer(), Mixer::GainRampFrames);
    EXPECT_NEAR(RenderLeft(system->mixer(), 1)[0], 0.25f, 1e-6f);

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // Stopping needs neither a frame nor a ramp: the very next samples are zero.
    EXPECT_EQ(Peak(RenderLeft(system->mixer(), 64)), 0.0f);
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheMainClip) {
    system->AddClip("Audio/Clips/Hum", Constant(0.25f, 100000));
    system->AddClip("Audio/Clips/Tick", Constant(0.125f, 10));
    AudioSource* source = MakeSource("Audio/Clips/Hum", "Effects");
    source->Play();
    source->PlayOneShot("Audio/Clips/Tick");
    source->PlayOneShot("Audio/Clips/Tick", 2.0f);
    const std::vector<float> out = RenderLeft(system->mixer(), 20);
    // All three sounds overlap in the first frame: the hum at 0.25, one tick at 0.125 and another
    // at twice that, 0.625 in total.
    EXPECT_NEAR(out[0], 0.25f + 0.125f + 0.25f, 1e-6f);
    // The tick lasts 10 frames, 0 to 9, so frame 10 holds the hum alone and shows that the
    // one-shots did not cut it off.
    EXPECT_NEAR(out[10], 0.25f, 1e-6f);
}

TEST_F(AudioSourceTest, UnknownGroupWarnsOnceAndPlaysToMaster) {
    system->AddClip("Audio/Clips/Hum", Constant(0.25f, 1000));
    // Made before the source, so that a warning given at any point of its life is counted.
    LogLines log;
    AudioSource* source = MakeSource("Audio/Clips/Hum", "Voices");
    source->Play();
    source->Play();
    Tick(2);
    // The full 0.25 arrives, so the clip plays through Master at unchanged level instead of being
    // dropped.
    EXPECT_NEAR(RenderLeft(system->mixer(), 1)[0], 0.25f, 1e-6f);
    ASSERT_EQ(log.Others().size(), 1u);
    EXPECT_NE(log.Others()[0].find("\"Voices\""), std::string::npos) << log.Others()[0];
}

TEST_F(AudioSourceTest, WithoutAnAudioSystemNothingHappens) {
    engine().Provide<AudioSystem>(nullptr);
    system.reset();
    AudioSource* source = MakeSource("Audio/Clips/Hum", "Effects", /*playOnAwake=*/true);
    source->Play();
    source->PlayOneShot("Audio/Clips/Hum");
    Tick();
    EXPECT_FALSE(source->isPlaying());
}

// A world given another system (a new run's) plays its sources there from then on, and never
// reaches into the mixer they played on before.
TEST_F(AudioSourceTest, PlaysOnTheSystemItsWorldProvidesNow) {
    system->AddClip("Audio/Clips/Hum", Constant(0.5f, 100000));
    AudioSource* source = MakeSource("Audio/Clips/Hum", "");
    source->Play();
    AudioSystem next;
    ASSERT_NE(next.serial(), system->serial());
    next.AddClip("Audio/Clips/Hum", Constant(0.25f, 100000));
    engine().Provide<AudioSystem>(&next);
    EXPECT_FALSE(source->isPlaying()) << "nothing plays on the new system yet";
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(RenderLeft(next.mixer(), 1)[0], 0.25f, 1e-6f);
    EXPECT_NEAR(RenderLeft(system->mixer(), 1)[0], 0.5f, 1e-6f) << "the old one plays on alone";
    engine().Provide<AudioSystem>(system.get());
}

TEST_F(AudioSourceTest, ContentSetsItsFields) {
    // Lookup by name needs the audio components registered first.
    RegisterAudioComponents();
    const ComponentType* type = ComponentRegistry::Find("AudioSource");
    ASSERT_NE(type, nullptr);
    std::vector<std::string> names;
    for (const FieldInfo& field : type->fields) {
        names.push_back(field.name);
    }
    // Content refers to the fields by these names, so renaming one here means changing the content
    // too. The order is checked as well.
    EXPECT_EQ(names,
              (std::vector<std::string>{"clip", "volume", "loop", "playOnAwake", "outputGroup"}));
    // The two methods must be reachable by name, and not only from C++.
    EXPECT_NE(type->FindMethod("Play"), nullptr);
    EXPECT_NE(type->FindMethod("Stop"), nullptr);
}

// The shipped sounds must all build, be short and soft where they are effects, and loop cleanly
// where they are music.
class AudioContentTest : public ::testing::TestWithParam<const char*> {};

TEST_P(AudioContentTest, ClipBuildsAndIsSoft) {
    LogLines log;
    AudioSystem system(CAKERUN_CONTENT_DIR);
    const AudioClipPtr clip = system.LoadClip(std::string("Audio/Clips/") + GetParam());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(log.Count(), 0u);
    const float peak = Peak(clip->samples);
    EXPECT_GT(peak, 0.1f);
    EXPECT_LE(peak, 1.0f);
    // The clip starts at exactly zero and ends close to it, so neither its start, its end nor the
    // seam of a loop makes a jump that is heard as a click.
    EXPECT_EQ(clip->samples.front(), 0.0f);
    EXPECT_NEAR(clip->samples.back(), 0.0f, 1e-3f);
    if (std::string(GetParam()) == "Music") {
        EXPECT_GT(clip->length(), 4.0f);
    } else {
        EXPECT_LT(clip->length(), 2.0f);
        // At this limit two effects at full peak add up to 1.0, which is just full scale.
        EXPECT_LE(peak, 0.5f) << "effects leave room to overlap each other and the music";
    }
}

INSTANTIATE_TEST_SUITE_P(Audio, AudioContentTest,
                         ::testing::Values("Pickup", "Gate", "Cream", "Slicer", "Sell", "Destroy",
                                           "Fireworks", "Reward", "Click", "Music"),
                         [](const auto& info) { return std::string(info.param); });

// Pins the names and levels in the shipped layout: if a group or exposed parameter is renamed
// there, the lookups below fail.
TEST(AudioContentMixerTest, ShippedLayoutHasTheGameGroupsAndParameters) {
    LogLines log;
    AudioSystem system(CAKERUN_CONTENT_DIR);
    EXPECT_EQ(log.Count(), 0u);
    EXPECT_EQ(system.mixer().GroupNames(),
              (std::vector<std::string>{"Master", "Music", "Effects"}));
    float db = 0.0f;
    ASSERT_TRUE(system.mixer().GetFloat("MusicVolume", db));
    EXPECT_FLOAT_EQ(db, -10.47f);
    ASSERT_TRUE(system.mixer().GetFloat("SFXVolume", db));
    EXPECT_FLOAT_EQ(db, 0.0f);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Content checked before the first frame keeps the clips it built, so the scene that plays them
// does not build them again (a synthesised clip is costly): the clip is there even once its file
// is gone.
TEST_F(AudioSourceTest, AClipCheckedWithTheContentIsKeptForPlaying) {
    // Write returns the full path, which is kept so that the file can be deleted further down.
    const std::string file = root.Write("Audio/Clips/Chime.json",
                                        R"({"kind": "tone", "frequency": 440, "duration": 0.1})");
    root.Write("project.json", R"({"tags": [], "layers": {}, "scenes": []})");
    std::string error;
    const std::unique_ptr<engine::AssetDatabase> content =
        testing_support::ValueOr(engine::AssetDatabase::Open(root.Path()), error);
    ASSERT_NE(content, nullptr) << error;
    engine::LoadContext context(content.get(), nullptr);
    // The check builds the clip to judge it and leaves the result with the current audio system,
    // which was made over this same folder.
    ASSERT_TRUE(engine::CheckClipPath("Audio/Clips/Chime", context));
    // With the file gone, only the kept clip can make the next load succeed.
    std::filesystem::remove(file);
    EXPECT_NE(system->LoadClip("Audio/Clips/Chime"), nullptr);
    // Another content folder's check keeps nothing in this game's sounds.
    TempFolder other;
    other.Write("project.json", R"({"tags": [], "layers": {}, "scenes": []})");
    other.Write("Audio/Clips/Bell.json", R"({"kind": "tone", "frequency": 660, "duration": 0.1})");
    const std::unique_ptr<engine::AssetDatabase> otherContent =
        testing_support::ValueOr(engine::AssetDatabase::Open(other.Path()), error);
    ASSERT_NE(otherContent, nullptr) << error;
    engine::LoadContext otherContext(otherContent.get(), nullptr);
    ASSERT_TRUE(engine::CheckClipPath("Audio/Clips/Bell", otherContext));
    // The same clip path now leads to a broken description in this game's folder. Had the good
    // clip from the other folder been kept, LoadClip would return it here; null shows that the
    // path was read from this folder.
    root.Write("Audio/Clips/Bell.json", R"({"kind": "tone", "frequency": 660, "duration": -1})");
    // Catches the error that loading the broken clip logs, so it does not clutter the test output.
    LogLines log;
    EXPECT_EQ(system->LoadClip("Audio/Clips/Bell"), nullptr);
}

}  // namespace
}  // namespace engine
