/*
 * Writes WAV files and reads them back as raw bytes, checking the header fields and the samples
 * against what was appended. Each test creates a writer, appends blocks of interleaved stereo
 * floats and calls Finish, whose status must be checked: it is where a failed write or an
 * oversized block is reported. The small readers at the top pick numbers, tags and samples out of
 * the bytes at fixed offsets.
 */
#include "engine/audio/wav_writer.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio_test_support.h"
#include "engine/audio/offline_audio.h"
#include "support/file_bytes.h"

namespace engine {
namespace {

using audio_test::Constant;
using audio_test::TempFolder;

std::vector<unsigned char> ReadBytes(const std::string& path) {
    const std::string bytes = testing_support::ReadFileBytes(path);
    return {bytes.begin(), bytes.end()};
}

// Reads the low byte first, as WAV stores its numbers. The top byte is made unsigned before its
// shift, since a byte of 128 or more would not fit a signed int when moved up by 24 bits.
std::uint32_t U32(const std::vector<unsigned char>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t U16(const std::vector<unsigned char>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
// Samples start after the 44-byte header, and a frame takes four bytes, two for each channel.
// Frame 1 of the right channel is thus at 44 + 4 + 2 = 50.
std::int16_t Sample(const std::vector<unsigned char>& b, std::size_t frame, int channel) {
    return static_cast<std::int16_t>(
        U16(b, 44 + frame * 4 + static_cast<std::size_t>(channel) * 2));
}
std::string Tag(const std::vector<unsigned char>& b, std::size_t at) {
    return std::string(b.begin() + static_cast<std::ptrdiff_t>(at),
                       b.begin() + static_cast<std::ptrdiff_t>(at) + 4);
}

TEST(WavWriterTest, HeaderCountsEveryBlockAppended) {
    TempFolder folder;
    const std::string path = folder.File("out.wav");
    Result<WavWriter> wav = WavWriter::Create(path, 44100);
    ASSERT_TRUE(wav) << wav.error();
    // Blocks of uneven length, as frames of uneven time give; each frame holds its block number.
    constexpr std::size_t Blocks = 1000;
    std::size_t frames = 0;
    for (std::size_t block = 0; block < Blocks; ++block) {
        const std::size_t length = 700 + block % 71;
        // Dividing by 32767 undoes the writer's scaling, so block 999 is stored as the integer 999
        // and can be recognised when read back.
        const std::vector<float> samples(length * 2, static_cast<float>(block) / 32767.0f);
        wav->Append(samples.data(), length);
        frames += length;
    }
    // An empty block is accepted even with a null pointer, and adds nothing to the counts.
    wav->Append(nullptr, 0);
    const Status finished = wav->Finish();
    ASSERT_TRUE(finished) << finished.error();

    const std::vector<unsigned char> b = ReadBytes(path);
    ASSERT_EQ(b.size(), 44u + frames * 4u);
    EXPECT_EQ(Tag(b, 0), "RIFF");
    // The RIFF size leaves out the eight bytes of the tag and of the size field itself.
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
    // The blocks follow each other in order, none lost or doubled at the seams.
    std::size_t at = 0;
    for (std::size_t block = 0; block < Blocks; ++block) {
        const std::size_t length = 700 + block % 71;
        // Looking at the first frame of a block on the left and the last on the right covers both
        // edges: a frame lost or doubled earlier would bring in a neighbour's number.
        ASSERT_EQ(Sample(b, at, 0), static_cast<std::int16_t>(block)) << "block " << block;
        ASSERT_EQ(Sample(b, at + length - 1, 1), static_cast<std::int16_t>(block));
        at += length;
    }
}

TEST(WavWriterTest, WritesWhatTheMixerPlayedFrameForFrame) {
    Mixer mixer;
    const Mixer::SourceId id = mixer.CreateSource();
    mixer.PlayOneShot(id, Constant(0.5f, 100));
    mixer.PlayOneShot(id, Constant(-1.0f, 50));
    OfflineAudio audio(mixer);
    TempFolder folder;
    const std::string path = folder.File("mixed.wav");
    Result<WavWriter> wav = WavWriter::Create(path, Mixer::SampleRate);
    ASSERT_TRUE(wav) << wav.error();
    for (int i = 0; i < 4; ++i) {
        audio.Advance(1.0 / 512);  // 86.1328125 frames: 86, 86, 86, 86 and a fraction left
        wav->Append(audio.Block().data(), audio.BlockFrames());
    }
    ASSERT_TRUE(wav->Finish());
    const std::vector<unsigned char> b = ReadBytes(path);
    ASSERT_EQ(b.size(), 44u + 344u * 4u);
    // The two shots sum to -0.5 for 50 frames, then 0.5 plays alone, across two blocks.
    EXPECT_EQ(Sample(b, 0, 0), -16384);
    // Frame 49 is the last with both shots, and frame 99 below the last with any sound. The first
    // two blocks meet at frame 86, inside the stretch where 0.5 plays alone.
    EXPECT_EQ(Sample(b, 49, 1), -16384);
    EXPECT_EQ(Sample(b, 50, 0), 16384);
    EXPECT_EQ(Sample(b, 99, 1), 16384);
    EXPECT_EQ(Sample(b, 100, 0), 0);
    EXPECT_EQ(Sample(b, 343, 1), 0);
}

TEST(WavWriterTest, SamplesAreClampedAndNonFiniteOnesAreSilence) {
    struct Case {
        float sample;
        std::int16_t written;
    };
    // Full scale is 32767 in both directions, so -1 gives -32767 and not -32768. Half scale is
    // 16383.5, which rounds to 16384. The last three values are the two infinities and NaN.
    const Case cases[] = {{1.0f, 32767}, {-1.0f, -32767},  {2.0f, 32767},     {-2.0f, -32767},
                          {0.5f, 16384}, {1.0f / 0.0f, 0}, {-1.0f / 0.0f, 0}, {0.0f / 0.0f, 0}};
    TempFolder folder;
    for (const Case& c : cases) {
        // The same path serves each case, so Create must replace the file from the case before.
        // The 48 bytes expected are one header and one frame.
        const std::string path = folder.File("edge.wav");
        Result<WavWriter> wav = WavWriter::Create(path, 44100);
        ASSERT_TRUE(wav) << wav.error();
        const float frame[] = {c.sample, c.sample};
        wav->Append(frame, 1);
        ASSERT_TRUE(wav->Finish());
        const std::vector<unsigned char> b = ReadBytes(path);
        ASSERT_EQ(b.size(), 48u);
        EXPECT_EQ(Sample(b, 0, 0), c.written) << c.sample;
        EXPECT_EQ(Sample(b, 0, 1), c.written) << c.sample;
    }
}

TEST(WavWriterTest, AFailedWriteIsReportedWithThePathAndTheReason) {
    struct Case {
        const char* path;
        bool created;
        const char* reason;
    };
    // The first path fails in Create already. The second, a Linux device, opens normally but fails
    // writes as a full disk would, so its error appears later.
    const Case cases[] = {
        {"/nonexistent-folder/out.wav", false, "No such file or directory"},
        {"/dev/full", true, "No space left on device"},
    };
    const std::vector<float> block(2 * 735, 0.25f);
    for (const Case& c : cases) {
        Result<WavWriter> wav = WavWriter::Create(c.path, 44100);
        ASSERT_EQ(wav.ok(), c.created) << c.path;
        std::string error = wav.ok() ? "" : wav.error();
        if (wav) {
            // The 100 blocks come to 588,000 bytes. The loop needs no check of its own, because
            // the failure is kept for Finish.
            for (int i = 0; i < 100; ++i) {
                wav->Append(block.data(), 735);
            }
            const Status finished = wav->Finish();
            ASSERT_FALSE(finished) << c.path;
            error = finished.error();
        }
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// At four bytes a frame, 1 + 2^30 frames make 2^32 + 4 bytes, more than the header's 32-bit data
// size can hold. The array has a single frame, so the refusal must come from the count alone.
TEST(WavWriterTest, SoundBeyondWhatTheHeaderCanCountIsRefused) {
    TempFolder folder;
    Result<WavWriter> wav = WavWriter::Create(folder.File("long.wav"), 44100);
    ASSERT_TRUE(wav) << wav.error();
    const float frame[] = {0.0f, 0.0f};
    wav->Append(frame, 1);
    // A block that would take the data past 4 GiB is refused before a sample of it is read.
    wav->Append(frame, std::size_t{1} << 30);
    const Status finished = wav->Finish();
    ASSERT_FALSE(finished);
    EXPECT_NE(finished.error().find("too long for a WAV file"), std::string::npos)
        << finished.error();
}

}  // namespace
}  // namespace engine
