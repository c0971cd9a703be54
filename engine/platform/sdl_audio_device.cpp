#include "engine/platform/sdl_audio_device.h"

#include <SDL2/SDL.h>

#include "engine/core/log.h"
#include "engine/platform/audio_library_messages.h"

namespace engine {
namespace {

std::string Said(const std::string& messages) {
    return messages.empty() ? "" : " (" + messages + ")";
}

}  // namespace

SdlAudioDevice::~SdlAudioDevice() {
    Close();
}

bool SdlAudioDevice::Open() {
    if (IsOpen()) {
        return true;
    }
    AudioLibraryMessages::BeginKeeping();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        const std::string error = SDL_GetError();
        Log::Warning("no sound: SDL audio is unavailable (%s); the game runs silent%s",
                     error.c_str(), Said(AudioLibraryMessages::EndKeeping()).c_str());
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = Mixer::SampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = Mixer::Channels;
    // About 12 ms: short enough that a pickup sounds on the frame it happens.
    want.samples = 512;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to the card's format, so the mixer always sees its own.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        const std::string error = SDL_GetError();
        // SDL's device watcher also asks the library, until the subsystem stops it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        Log::Warning("no sound: the audio device cannot be opened (%s); the game runs silent%s",
                     error.c_str(), Said(AudioLibraryMessages::EndKeeping()).c_str());
        return false;
    }
    device_ = device;
    ownsSubsystem_ = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    driver_ = driver != nullptr ? driver : "";
    // A card found after others were tried: what the tries said is worth one line, not eight.
    if (const std::string said = AudioLibraryMessages::EndKeeping(); !said.empty()) {
        Log::Info("sound through %s%s", driver_.c_str(), Said(said).c_str());
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioDevice::Close() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    if (ownsSubsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSubsystem_ = false;
    }
    driver_.clear();
}

void SdlAudioDevice::Pause(bool paused) {
    if (device_ != 0) {
        SDL_PauseAudioDevice(device_, paused ? 1 : 0);
    }
}

void SdlAudioDevice::Callback(void* user, std::uint8_t* stream, int length) {
    auto* self = static_cast<SdlAudioDevice*>(user);
    const int frames = length / static_cast<int>(sizeof(float) * Mixer::Channels);
    self->mixer_.Render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace engine
