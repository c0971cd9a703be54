#pragma once

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/routine.h"
#include "engine/reflect/component_builder_fwd.h"
#include "game/singleton.h"

namespace game {

// The game's sound: the music source, the sources effects play on, the named effect clips, and
// the two switches, which act on the mixer's exposed levels so that every source routed to a
// group follows them. Lives in the start-up scene and survives scene loads; the sound switch is
// stored, the music switch is not.
class AudioManager : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<AudioManager>& type);

    inline static Singleton<AudioManager> Instance;

    static constexpr const char* MusicVolumeParameter = "MusicVolume";
    static constexpr const char* SfxVolumeParameter = "SFXVolume";
    static constexpr float MusicOnDecibels = -10.47f;
    static constexpr float SfxOnDecibels = 0.0f;
    static constexpr float OffDecibels = -80.0f;
    static constexpr float VolumeDownStep = 0.2f;
    static constexpr float VolumeDownInterval = 0.1f;

    // The mixer layout's asset path, checked to be the one mixer the game has; nothing else
    // reads it.
    std::string masterMixer;
    // Group names in that mixer.
    std::string musicMixer;
    std::string sfxMixer;
    engine::Ref<engine::AudioSource> musicAudioSource;
    engine::Ref<engine::AudioSource> lowAudioSource;
    engine::Ref<engine::AudioSource> midAudioSource;
    engine::Ref<engine::AudioSource> highAudioSource;
    // Clip asset paths such as "Audio/Clips/Pickup".
    std::string mainMusic;
    std::string collectCake;
    std::string gate;
    std::string cream;
    std::string slicerMachine;
    std::string scoreBoard;
    std::string destroyCake;
    std::string fireworks;
    std::string sellGate;
    std::string reward;
    std::string newItemPopup;
    // A tap on something the player cannot have yet.
    std::string denied;

    bool SFX() const;
    void SetSFX(bool value);
    void MusicToggle(bool on);
    void PlaySFX(const std::string& sfx);
    // Plays `clip` once on `source` over whatever it already plays, as PlaySFX does on the low
    // source.
    void PlayOn(const engine::Ref<engine::AudioSource>& source, const std::string& clip);
    void VolumeDownMusic();
    engine::Routine _VolumeDownMusic();

    void Awake() override;
    void OnDestroy() override;

  private:
    // Sets `parameter` on the mixer that holds `group`; without sound, or when the group is not
    // in the mixer, there is no such mixer and nothing changes.
    void SetLevel(const std::string& group, const char* parameter, float db) const;
};

}  // namespace game
