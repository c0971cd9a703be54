#include "engine/audio/audio_source.h"

#include <utility>

#include "engine/audio/audio_components.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/reflect/component_builder.h"

namespace engine {

AudioSource::~AudioSource() {
    Release();
}

Mixer* AudioSource::Sync() {
    AudioSystem* system = World::CurrentService<AudioSystem>();
    if (system == nullptr) {
        return nullptr;
    }
    Mixer& mixer = system->mixer();
    const bool fresh = source_ == 0 || systemSerial_ != system->serial();
    if (fresh) {
        source_ = mixer.CreateSource("Master", name());
        systemSerial_ = system->serial();
        groupWarned_ = false;
    }
    if (fresh || clip != syncedClip_) {
        mixer.SetClip(source_, system->LoadClip(clip));
        syncedClip_ = clip;
    }
    if (fresh || outputGroup != syncedGroup_) {
        if (outputGroup.empty() || !mixer.SetOutput(source_, outputGroup)) {
            mixer.SetOutput(source_, "Master");
            if (!outputGroup.empty() && !groupWarned_) {
                Log::Warning(
                    "audio source '%s' plays to the unknown mixer group \"%s\"; it goes "
                    "to Master",
                    name().c_str(), outputGroup.c_str());
                groupWarned_ = true;
            }
        }
        syncedGroup_ = outputGroup;
    }
    mixer.SetFrame(Time::frameCount());
    mixer.SetVolume(source_, volume);
    mixer.SetLoop(source_, loop);
    return &mixer;
}

void AudioSource::Release() {
    AudioSystem* system = World::CurrentService<AudioSystem>();
    if (source_ != 0 && system != nullptr && system->serial() == systemSerial_) {
        system->mixer().DestroySource(source_);
    }
    source_ = 0;
}

void AudioSource::Play() {
    if (Mixer* mixer = Sync()) {
        mixer->Play(source_);
    }
}

void AudioSource::Stop() {
    if (Mixer* mixer = Sync()) {
        mixer->Stop(source_);
    }
}

void AudioSource::PlayOneShot(const std::string& clipPath, float volumeScale) {
    if (AudioSystem* system = World::CurrentService<AudioSystem>()) {
        PlayOneShot(system->LoadClip(clipPath), volumeScale);
    }
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
    if (Mixer* mixer = Sync()) {
        mixer->PlayOneShot(source_, std::move(oneShot), volumeScale);
    }
}

bool AudioSource::isPlaying() const {
    const AudioSystem* system = World::CurrentService<AudioSystem>();
    return source_ != 0 && system != nullptr && system->serial() == systemSerial_ &&
           system->mixer().IsPlaying(source_);
}

void AudioSource::OnEnable() {
    if (playOnAwake) {
        Play();
    }
}

// Designers and routines change the fields directly (a fade lowers `volume` step by step).
void AudioSource::Update() {
    // A component that has not played yet gets no mixer source merely by being updated.
    if (source_ != 0) {
        Sync();
    }
}

void AudioSource::OnDisable() {
    if (source_ != 0) {
        Stop();
    }
}

void AudioSource::OnDestroy() {
    Release();
}

void AudioSource::Describe(ComponentBuilder<AudioSource>& type) {
    type.Field("clip", &AudioSource::clip, CheckClipPath)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("outputGroup", &AudioSource::outputGroup)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

}  // namespace engine
