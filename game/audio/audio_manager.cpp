#include "game/audio/audio_manager.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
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
    while (engine::AudioSource* music = musicAudioSource.Get()) {
        // A source's volume never goes below silence; the step that reaches it stops the music.
        music->volume = std::max(0.0f, music->volume - VolumeDownStep);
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

}  // namespace game
