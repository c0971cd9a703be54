#include "game/audio/audio_manager.h"

#include <algorithm>

#include "engine/audio/audio_components.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/reflect/component_builder.h"
#include "game/execution_order.h"
#include "game/state/player_prefs_manager.h"

namespace game {

bool AudioManager::SFX() const {
    return PlayerPrefsManager::IsSoundOn();
}

void AudioManager::SetSFX(bool value) {
    SetLevel(sfxMixer, SfxVolumeParameter, value ? SfxOnDecibels : OffDecibels);
    PlayerPrefsManager::SetIsSoundOn(value);
}

void AudioManager::MusicToggle(bool on) {
    SetLevel(musicMixer, MusicVolumeParameter, on ? MusicOnDecibels : OffDecibels);
}

void AudioManager::PlaySFX(const std::string& sfx) {
    PlayOn(lowAudioSource, sfx);
}

void AudioManager::PlayOn(const engine::Ref<engine::AudioSource>& source, const std::string& clip) {
    if (engine::AudioSource* playing = source.Get()) {
        playing->PlayOneShot(clip);
    }
}

void AudioManager::VolumeDownMusic() {
    StartCoroutine(_VolumeDownMusic());
}

engine::Routine AudioManager::_VolumeDownMusic() {
    // The source is fetched again after each wait, so one that has gone by then ends the fade.
    while (engine::AudioSource* music = musicAudioSource.Get()) {
        // A source's volume never goes below silence; the step that reaches it stops the music.
        music->volume = std::max(0.0f, music->volume - VolumeDownStep);
        // From volume 1.0 this takes five steps, or six if float rounding leaves a tiny remainder:
        // about half a second.
        if (music->volume <= 0.0f) {
            music->Stop();
            co_return;
        }
        co_await engine::WaitForSeconds(VolumeDownInterval);
    }
}

void AudioManager::Awake() {
    if (Instance.Claim(*this)) {
        DontDestroyOnLoad(gameObject());
    } else {
        Destroy(gameObject());
    }
    MusicToggle(PlayerPrefsManager::IsMusicOn());
    SetSFX(PlayerPrefsManager::IsSoundOn());
}

void AudioManager::OnDestroy() {
    Instance.Release(*this);
}

void AudioManager::SetLevel(const std::string& group, const char* parameter, float db) const {
    engine::AudioSystem* system = engine::World::CurrentService<engine::AudioSystem>();
    if (system == nullptr || !system->mixer().HasGroup(group)) {
        return;
    }
    system->mixer().SetFloat(parameter, db);
}

void AudioManager::Describe(engine::ComponentBuilder<AudioManager>& type) {
    type.Field("masterMixer", &AudioManager::masterMixer, engine::CheckMixerPath)
        .Field("musicMixer", &AudioManager::musicMixer)
        .Field("sfxMixer", &AudioManager::sfxMixer)
        .Field("musicAudioSource", &AudioManager::musicAudioSource)
        .Field("lowAudioSource", &AudioManager::lowAudioSource)
        .Field("midAudioSource", &AudioManager::midAudioSource)
        .Field("highAudioSource", &AudioManager::highAudioSource)
        .Field("mainMusic", &AudioManager::mainMusic, engine::CheckClipPath)
        .Field("collectCake", &AudioManager::collectCake, engine::CheckClipPath)
        .Field("gate", &AudioManager::gate, engine::CheckClipPath)
        .Field("cream", &AudioManager::cream, engine::CheckClipPath)
        .Field("slicerMachine", &AudioManager::slicerMachine, engine::CheckClipPath)
        .Field("scoreBoard", &AudioManager::scoreBoard, engine::CheckClipPath)
        .Field("destroyCake", &AudioManager::destroyCake, engine::CheckClipPath)
        .Field("fireworks", &AudioManager::fireworks, engine::CheckClipPath)
        .Field("sellGate", &AudioManager::sellGate, engine::CheckClipPath)
        .Field("reward", &AudioManager::reward, engine::CheckClipPath)
        .Field("newItemPopup", &AudioManager::newItemPopup, engine::CheckClipPath)
        .Field("denied", &AudioManager::denied, engine::CheckClipPath)
        .Method("VolumeDownMusic", &AudioManager::VolumeDownMusic)
        .Order(AudioOrder);
}

}  // namespace game
