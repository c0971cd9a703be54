#pragma once

#include <cstdint>
#include <string>

#include "engine/core/file_writer.h"
#include "engine/core/result.h"

namespace engine {

// Streams interleaved stereo float samples to a 16-bit PCM WAV file as they are mixed, so a run
// of any length holds one block in memory. The header's sizes are written as 0 and set by
// Finish; a file left by a run that never finished still opens, as empty.
class WavWriter {
  public:
    // Creates the file and writes the header; fails with the reason when it cannot.
    static Result<WavWriter> Create(const std::string& path, int sampleRate);

    void Append(const float* interleavedStereo, std::size_t frames);

    // Sets the header's sizes and closes the file: the first failure of any write, or one
    // saying the sound outgrew what a WAV file can hold.
    Status Finish();

  private:
    explicit WavWriter(FileWriter file) : file_(std::move(file)) {}

    FileWriter file_;
};

}  // namespace engine
