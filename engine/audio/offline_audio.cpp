#include "engine/audio/offline_audio.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace engine {
namespace {

void Put16(std::vector<unsigned char>& out, std::uint32_t value) {
    out.push_back(static_cast<unsigned char>(value & 0xff));
    out.push_back(static_cast<unsigned char>((value >> 8) & 0xff));
}

void Put32(std::vector<unsigned char>& out, std::uint32_t value) {
    Put16(out, value & 0xffff);
    Put16(out, value >> 16);
}

void PutTag(std::vector<unsigned char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

void OfflineAudio::Advance(double dt) {
    if (!(dt > 0.0)) {
        return;
    }
    pendingFrames_ += dt * Mixer::SampleRate;
    const double whole = std::floor(pendingFrames_);
    pendingFrames_ -= whole;
    const std::size_t frames = static_cast<std::size_t>(whole);
    if (frames == 0) {
        return;
    }
    const std::size_t start = samples_.size();
    samples_.resize(start + frames * Mixer::Channels);
    // The mixer takes an int; a long hitch is mixed in pieces.
    constexpr std::size_t Chunk = 1 << 16;
    for (std::size_t done = 0; done < frames; done += Chunk) {
        const std::size_t count = std::min(Chunk, frames - done);
        mixer_.Render(samples_.data() + start + done * Mixer::Channels, static_cast<int>(count));
    }
}

Status OfflineAudio::WriteWav(const std::string& path) const {
    return WriteWavFile(path, samples_.data(), Frames(), Mixer::SampleRate);
}

Status WriteWavFile(const std::string& path, const float* interleavedStereo, std::int64_t frames,
                    int sampleRate) {
    constexpr std::uint32_t Channels = 2;
    constexpr std::uint32_t BytesPerSample = 2;
    const std::uint64_t dataBytes =
        static_cast<std::uint64_t>(std::max<std::int64_t>(frames, 0)) * Channels * BytesPerSample;
    if (dataBytes > std::numeric_limits<std::uint32_t>::max() - 36) {
        return Fail(path + ": too long for a WAV file");
    }
    std::vector<unsigned char> bytes;
    bytes.reserve(44 + dataBytes);
    PutTag(bytes, "RIFF");
    Put32(bytes, static_cast<std::uint32_t>(36 + dataBytes));
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    Put32(bytes, 16);
    Put16(bytes, 1);  // integer PCM
    Put16(bytes, Channels);
    Put32(bytes, static_cast<std::uint32_t>(sampleRate));
    Put32(bytes, static_cast<std::uint32_t>(sampleRate) * Channels * BytesPerSample);
    Put16(bytes, Channels * BytesPerSample);
    Put16(bytes, BytesPerSample * 8);
    PutTag(bytes, "data");
    Put32(bytes, static_cast<std::uint32_t>(dataBytes));
    for (std::uint64_t i = 0; i < dataBytes / BytesPerSample; ++i) {
        const float sample = std::isfinite(interleavedStereo[i]) ? interleavedStereo[i] : 0.0f;
        const long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
        Put16(bytes, static_cast<std::uint32_t>(
                         static_cast<std::uint16_t>(static_cast<std::int16_t>(value))));
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return Fail(path + ": cannot be written (" + std::strerror(errno) + ")");
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        return Fail(path + ": writing failed (" + std::strerror(errno) + ")");
    }
    return {};
}

}  // namespace engine
