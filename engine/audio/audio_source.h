#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/core/component.h"
#include "engine/reflect/component_builder_fwd.h"

namespace engine {

// Plays clips through the current AudioSystem. The designer sets the main clip (an asset path
// such as "Audio/Clips/Music"), its volume and looping, and the mixer group it goes to; code
// plays it, stops it, or fires overlapping one-shots over it.
//
// Fields may change at any time: the next call or frame hands them to the mixer. Without an
// AudioSystem every call does nothing, so scenes run the same in tools that have no sound.
class AudioSource : public Component {
  public:
    static void Describe(ComponentBuilder<AudioSource>& type);

    std::string clip;
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = true;
    // A mixer group name; empty (or unknown, with a warning) means Master.
    std::string outputGroup;

    ~AudioSource() override;

    // Starts the main clip from its beginning; one-shots go on.
    void Play();
    // Ends the main clip and every one-shot.
    void Stop();
    // Plays `clipPath` once over whatever already plays, at volume × volumeScale.
    void PlayOneShot(const std::string& clipPath, float volumeScale = 1.0f);
    void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1.0f);
    // True while the main clip or a one-shot still sounds.
    bool isPlaying() const;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    // The mixer source, made on first use; nullptr when no AudioSystem runs.
    Mixer* Sync();
    void Release();

    Mixer::SourceId source_ = 0;
    std::uint64_t systemSerial_ = 0;
    std::string syncedClip_;
    std::string syncedGroup_;
    bool groupWarned_ = false;
};

}  // namespace engine
