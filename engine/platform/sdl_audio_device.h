#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/mixer.h"

namespace engine {

// The sound card: SDL's default output device, float32 stereo at 44100 Hz, pulling from the
// mixer on SDL's own thread. A machine without one (SDL falls back to ALSA and fails) gets a
// single log line and a silent game; nothing else changes. SDL_AUDIODRIVER picks the driver, so
// tests can use "dummy" or "disk".
class SdlAudioDevice {
  public:
    explicit SdlAudioDevice(Mixer& mixer) : mixer_(mixer) {}
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Opens and starts the device; false (after one log line) when there is none.
    bool Open();
    // Waits for a running callback to return, so the mixer may go away afterwards.
    void Close();
    bool IsOpen() const { return device_ != 0; }
    // For the game going to the background and back.
    void Pause(bool paused);
    // Of the open device, e.g. "pulseaudio"; empty when closed.
    const std::string& driver() const { return driver_; }

  private:
    static void Callback(void* user, std::uint8_t* stream, int length);

    Mixer& mixer_;
    std::uint32_t device_ = 0;
    bool ownsSubsystem_ = false;
    std::string driver_;
};

}  // namespace engine
