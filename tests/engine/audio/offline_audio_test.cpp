#include "engine/audio/offline_audio.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio_test_support.h"

namespace engine {
namespace {

using audio_test::Constant;
using audio_test::TempFolder;

std::vector<unsigned char> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t U32(const std::vector<unsigned char>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t U16(const std::vector<unsigned char>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
std::string Tag(const std::vector<unsigned char>& b, std::size_t at) {
    return std::string(b.begin() + at, b.begin() + at + 4);
}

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
    mixer.PlayOneShot(id, Constant(0.5f, 441));
    audio.Advance(0.02);
    ASSERT_EQ(audio.Samples().size(), 2u * 1323u);
    EXPECT_EQ(audio.Samples()[2 * 440], 0.0f);
    EXPECT_EQ(audio.Samples()[2 * 441], 0.5f);
    EXPECT_EQ(audio.Samples()[2 * 441 + 1], 0.5f);
    EXPECT_EQ(audio.Samples()[2 * 881 + 1], 0.5f);
    EXPECT_EQ(audio.Samples()[2 * 882], 0.0f);
}

TEST(OfflineAudioTest, WavHasAValidHeaderAndEveryFrame) {
    Mixer mixer;
    const Mixer::SourceId id = mixer.CreateSource();
    mixer.PlayOneShot(id, Constant(0.5f, 100));
    mixer.PlayOneShot(id, Constant(-1.0f, 50));
    OfflineAudio audio(mixer);
    audio.Advance(1.0 / 128);  // 344 frames

    TempFolder folder;
    const std::string path = folder.Path() + "/out.wav";
    const Status written = audio.WriteWav(path);
    ASSERT_TRUE(written) << written.error();
    const std::vector<unsigned char> b = ReadBytes(path);

    const std::uint32_t frames = 344;
    ASSERT_EQ(b.size(), 44u + frames * 4u);
    EXPECT_EQ(Tag(b, 0), "RIFF");
    EXPECT_EQ(U32(b, 4), b.size() - 8);
    EXPECT_EQ(Tag(b, 8), "WAVE");
    EXPECT_EQ(Tag(b, 12), "fmt ");
    EXPECT_EQ(U32(b, 16), 16u);
    EXPECT_EQ(U16(b, 20), 1u) << "integer PCM";
    EXPECT_EQ(U16(b, 22), 2u) << "stereo";
    EXPECT_EQ(U32(b, 24), 44100u);
    EXPECT_EQ(U32(b, 28), 44100u * 4u);
    EXPECT_EQ(U16(b, 32), 4u);
    EXPECT_EQ(U16(b, 34), 16u);
    EXPECT_EQ(Tag(b, 36), "data");
    EXPECT_EQ(U32(b, 40), frames * 4u);

    const auto sample = [&](std::size_t frame, int channel) {
        return static_cast<std::int16_t>(U16(b, 44 + frame * 4 + channel * 2));
    };
    // The two shots sum to -0.5 for 50 frames, then 0.5 plays alone.
    EXPECT_EQ(sample(0, 0), -16384);
    EXPECT_EQ(sample(0, 1), -16384);
    EXPECT_EQ(sample(50, 0), 16384);
    EXPECT_EQ(sample(99, 1), 16384);
    EXPECT_EQ(sample(100, 0), 0);
    EXPECT_EQ(sample(343, 1), 0);
}

TEST(OfflineAudioTest, FullScaleSamplesMapToTheInt16Extremes) {
    TempFolder folder;
    const std::string path = folder.Path() + "/edge.wav";
    const float samples[] = {1.0f, -1.0f, 2.0f, -2.0f};
    const Status written = WriteWavFile(path, samples, 2, 44100);
    ASSERT_TRUE(written) << written.error();
    const std::vector<unsigned char> b = ReadBytes(path);
    ASSERT_EQ(b.size(), 44u + 8u);
    EXPECT_EQ(static_cast<std::int16_t>(U16(b, 44)), 32767);
    EXPECT_EQ(static_cast<std::int16_t>(U16(b, 46)), -32767);
    EXPECT_EQ(static_cast<std::int16_t>(U16(b, 48)), 32767);
    EXPECT_EQ(static_cast<std::int16_t>(U16(b, 50)), -32767);
}

TEST(OfflineAudioTest, UnwritablePathIsReportedNotThrown) {
    Mixer mixer;
    OfflineAudio audio(mixer);
    audio.Advance(0.01);
    const Status written = audio.WriteWav("/nonexistent-folder/out.wav");
    EXPECT_FALSE(written);
    EXPECT_NE(written.error().find("/nonexistent-folder/out.wav"), std::string::npos)
        << written.error();
}

}  // namespace
}  // namespace engine
