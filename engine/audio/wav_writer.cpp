/*
 * Writes a 44-byte header with zero sizes, appends samples converted to 16-bit integers, and
 * patches the two sizes once the length is known. Create must succeed before Append, and Finish
 * comes last because it closes the file.
 */
#include "engine/audio/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr std::uint32_t Channels = 2;
constexpr std::uint32_t BytesPerSample = 2;
constexpr std::uint64_t HeaderBytes = 44;
// RIFF counts its size in 32 bits, and that size includes the 36 header bytes after it.
constexpr std::uint64_t MaxDataBytes = std::numeric_limits<std::uint32_t>::max() - 36;

// Low byte first, as WAV requires, whatever the byte order of the machine.
void Put16(std::string& out, std::uint32_t value) {
    out.push_back(static_cast<char>(value & 0xff));
    out.push_back(static_cast<char>((value >> 8) & 0xff));
}

void Put32(std::string& out, std::uint32_t value) {
    Put16(out, value & 0xffff);
    Put16(out, value >> 16);
}

std::string Size32(std::uint64_t value) {
    std::string bytes;
    Put32(bytes, static_cast<std::uint32_t>(value));
    return bytes;
}

std::string Header(int sampleRate) {
    std::string bytes = "RIFF";
    Put32(bytes, 0);
    bytes += "WAVEfmt ";
    Put32(bytes, 16);
    Put16(bytes, 1);  // integer PCM
    Put16(bytes, Channels);
    Put32(bytes, static_cast<std::uint32_t>(sampleRate));
    Put32(bytes, static_cast<std::uint32_t>(sampleRate) * Channels * BytesPerSample);
    Put16(bytes, Channels * BytesPerSample);
    Put16(bytes, BytesPerSample * 8);
    bytes += "data";
    Put32(bytes, 0);
    return bytes;
}

}  // namespace

Result<WavWriter> WavWriter::Create(const std::string& path, int sampleRate) {
    Result<FileWriter> file = FileWriter::Create(path);
    if (!file) {
        return engine::Fail(file.error());
    }
    file->Write(Header(sampleRate));
    if (file->failed()) {
        return engine::Fail(file->Close().error());
    }
    return WavWriter(std::move(*file));
}

void WavWriter::Append(const float* interleavedStereo, std::size_t frames) {
    const std::uint64_t bytes = static_cast<std::uint64_t>(frames) * Channels * BytesPerSample;
    // Checked before anything is written, so a block that would pass the limit is dropped whole.
    if (file_.size() - HeaderBytes + bytes > MaxDataBytes) {
        file_.Fail("too long for a WAV file (its sizes count to 4 GiB)");
        return;
    }
    std::string block;
    block.reserve(bytes);
    for (std::size_t i = 0; i < frames * Channels; ++i) {
        const float sample = std::isfinite(interleavedStereo[i]) ? interleavedStereo[i] : 0.0f;
        // Full scale maps to 32767 on both sides, so -1.0 gives -32767 and 0.5 rounds to 16384.
        const long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
        Put16(block, static_cast<std::uint16_t>(static_cast<std::int16_t>(value)));
    }
    file_.Write(block);
}

Status WavWriter::Finish() {
    const std::uint64_t dataBytes = file_.size() - HeaderBytes;
    // The RIFF size leaves out its own first 8 bytes, hence 36 of the 44. For 100 frames the data
    // size is 400 and the RIFF size 436.
    file_.WriteAt(4, Size32(36 + dataBytes));
    file_.WriteAt(40, Size32(dataBytes));
    return file_.Close();
}

}  // namespace engine
