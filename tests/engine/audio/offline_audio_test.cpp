#include "engine/audio/offline_audio.h"

#include <gtest/gtest.h>

#include "audio_test_support.h"

namespace engine {
namespace {

using audio_test::Constant;

// 1/128 s is 344.53125 frames and exact in binary, so any drift is the code's and not rounding.
TEST(OfflineAudioTest, KeepsFractionalFramesSoTimeDoesNotDrift) {
    Mixer mixer;
    OfflineAudio audio(mixer);
    audio.Advance(1.0 / 128);
    EXPECT_EQ(audio.Frames(), 344);
    audio.Advance(1.0 / 128);
    EXPECT_EQ(audio.Frames(), 689);
    for (int i = 2; i < 128; ++i) {
        audio.Advance(1.0 / 128);
    }
    EXPECT_EQ(audio.Frames(), 44100);
    audio.Advance(0.0);
    audio.Advance(-1.0);
    EXPECT_EQ(audio.Frames(), 44100);
}

TEST(OfflineAudioTest, MixesWhatPlaysInStepWithTheGame) {
    Mixer mixer;
    const Mixer::SourceId id = mixer.CreateSource();
    OfflineAudio audio(mixer);
    audio.Advance(0.01);
    ASSERT_EQ(audio.BlockFrames(), 441u);
    EXPECT_EQ(audio.Block()[2 * 440], 0.0f);
    mixer.PlayOneShot(id, Constant(0.5f, 441));
    audio.Advance(0.02);
    // The block holds this Advance's 882 frames only: the shot plays from its first.
    ASSERT_EQ(audio.Block().size(), 2u * 882u);
    EXPECT_EQ(audio.Block()[0], 0.5f);
    EXPECT_EQ(audio.Block()[1], 0.5f);
    EXPECT_EQ(audio.Block()[2 * 440 + 1], 0.5f);
    EXPECT_EQ(audio.Block()[2 * 441], 0.0f);
    EXPECT_EQ(audio.Frames(), 1323);
    audio.Advance(0.0);
    EXPECT_EQ(audio.BlockFrames(), 0u) << "nothing mixed, nothing to hand on";
}

}  // namespace
}  // namespace engine
