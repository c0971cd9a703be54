/*
 * Loads a whole WAV file into memory, checks its header at fixed offsets, then turns the samples
 * into floats.
 */
#include "support/wav_file.h"

#include <cstdint>
#include <fstream>
#include <iterator>

namespace testing_support {
namespace {

// Reads a little-endian number from its highest byte down: bytes 44 AC give 0xAC44, or 44100. The
// caller must keep the range inside `bytes`.
std::uint32_t Le(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

}  // namespace

engine::Result<WavSound> ReadWav(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    // A file that cannot be opened reads as empty and fails here; the length test also keeps the
    // header reads below in bounds.
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0 ||
        bytes.compare(12, 4, "fmt ") != 0 || bytes.compare(36, 4, "data") != 0) {
        return engine::Fail(path + ": not a WAV file with a plain header");
    }
    if (Le(bytes, 20, 2) != 1 || Le(bytes, 34, 2) != 16) {
        return engine::Fail(path + ": not 16-bit integer PCM");
    }
    const std::uint32_t dataBytes = Le(bytes, 40, 4);
    // The RIFF size leaves out its own first 8 bytes: 100 data bytes make a 144-byte file and a
    // field of 136.
    if (dataBytes != bytes.size() - 44 || Le(bytes, 4, 4) != 36 + dataBytes) {
        return engine::Fail(path + ": the sizes in the header do not match the file");
    }
    WavSound sound;
    sound.channels = static_cast<int>(Le(bytes, 22, 2));
    sound.sampleRate = static_cast<int>(Le(bytes, 24, 4));
    for (std::size_t at = 44; at + 1 < bytes.size(); at += 2) {
        const auto value = static_cast<std::int16_t>(Le(bytes, at, 2));
        sound.samples.push_back(static_cast<float>(value) / 32767.0f);
    }
    return sound;
}

}  // namespace testing_support
