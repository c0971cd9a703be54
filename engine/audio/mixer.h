#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/result.h"

namespace engine {

// Mixes sources into interleaved stereo. Groups form a tree under "Master"; a group's level in
// decibels scales everything routed to it or to a group below it. An exposed parameter names a
// group's level so that game code can say "MusicVolume" without knowing the tree.
//
// A source is what an AudioSource component drives: one main clip that Play restarts and Stop
// ends, plus any number of overlapping one-shots that Play does not cut. The source's volume and
// group apply to all of them.
//
// Every sound that starts (a main clip or a one-shot) is noted with the game frame it started in,
// so tests and headless runs can tell what was heard when without listening. Each group meters
// the loudest sample that went through it, for the same reason.
//
// The game thread calls everything but Render; the device's thread calls Render. One mutex
// guards the whole state: game-side calls hold it for a moment, Render for one buffer.
class Mixer {
  public:
    static constexpr int SampleRate = AudioClip::SampleRate;
    static constexpr int Channels = 2;
    // A level change reaches its new gain over this many frames (about 6 ms), so switching the
    // music off mid-note fades instead of clicking. A source that plays nothing jumps at once.
    static constexpr int GainRampFrames = 256;
    // Beyond this the oldest one-shot of the source gives way.
    static constexpr int MaxOneShotsPerSource = 16;
    // Output below this level passes untouched; above it the limiter bends peaks into [-1, 1].
    static constexpr float LimiterKnee = 0.8f;
    // The loudest a group may be set; the quietest is SilenceDecibels.
    static constexpr float MaxDecibels = 20.0f;

    // The play log keeps this many starts and drops the oldest beyond, so a long session on a
    // phone does not grow without bound.
    static constexpr std::size_t PlayLogCapacity = 4096;

    using SourceId = std::uint64_t;

    struct PlayRecord {
        long long frame = 0;
        // The clip's name, such as "Pickup" for "Audio/Clips/Pickup".
        std::string clip;
        // The name the source was created with (its object's name for an AudioSource).
        std::string source;
        bool operator==(const PlayRecord&) const = default;
    };

    Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Adds a group under `parent` at 0 dB; fails, with the reason, for a taken name or an
    // unknown parent.
    Status AddGroup(const std::string& name, const std::string& parent = "Master");
    bool HasGroup(const std::string& name) const;
    std::vector<std::string> GroupNames() const;
    // Levels are clamped to [SilenceDecibels, MaxDecibels]; false for an unknown group.
    bool SetGroupVolume(const std::string& group, float db);
    float GroupVolume(const std::string& group) const;

    // Lets `parameter` stand for the level of `group`; fails for an unknown group.
    Status ExposeParameter(const std::string& parameter, const std::string& group);
    bool HasParameter(const std::string& parameter) const;
    // False, changing nothing, when no such parameter is exposed.
    bool SetFloat(const std::string& parameter, float db);
    bool GetFloat(const std::string& parameter, float& db) const;

    // A new silent source on `group` (Master when the group does not exist); `name` is how the
    // play log calls it.
    SourceId CreateSource(const std::string& group = "Master", const std::string& name = {});
    // Stops whatever the source plays. Calls with an unknown or destroyed id do nothing.
    void DestroySource(SourceId id);
    bool SetOutput(SourceId id, const std::string& group);
    void SetClip(SourceId id, AudioClipPtr clip);
    // Clamped to [0, 1].
    void SetVolume(SourceId id, float volume);
    void SetLoop(SourceId id, bool loop);
    // Starts the main clip from its beginning; one-shots go on.
    void Play(SourceId id);
    // Ends the main clip and every one-shot of the source.
    void Stop(SourceId id);
    void PlayOneShot(SourceId id, AudioClipPtr clip, float volumeScale = 1.0f);
    // True while the main clip or a one-shot of the source still sounds.
    bool IsPlaying(SourceId id) const;

    // The game frame that sounds started from now on belong to in the play log.
    void SetFrame(long long frame);
    // Oldest first.
    std::vector<PlayRecord> PlayLog() const;
    void ClearPlayLog();

    // The loudest sample, before the limiter, that went through `group` or a group below it
    // since the last ResetPeaks; 0 for an unknown group.
    float GroupPeak(const std::string& group) const;
    void ResetPeaks();

    // Overwrites `frames` stereo frames; every sample ends up in [-1, 1]. Silence while paused.
    void Render(float* interleavedStereo, int frames);
    // Holds every sound where it stands, to go on from there when let go: the game's pause.
    void SetPaused(bool paused);
    bool paused() const;

  private:
    struct Group {
        std::string name;
        int parent = -1;
        float db = 0.0f;
        float peak = 0.0f;
    };
    struct Voice {
        AudioClipPtr clip;
        std::size_t position = 0;
        float scale = 1.0f;
    };
    struct Source {
        std::string name;
        int group = 0;
        float volume = 1.0f;
        bool loop = false;
        AudioClipPtr clip;
        bool playing = false;
        std::size_t position = 0;
        std::vector<Voice> oneShots;
        float gain = 0.0f;
        float rampTarget = 0.0f;
        float rampStep = 0.0f;
        int rampLeft = 0;
        // Set when a sound starts on a silent source: its first frame takes the target gain.
        bool fresh = true;
        bool Sounding() const { return playing || !oneShots.empty(); }
    };

    int FindGroup(const std::string& name) const;
    Source* FindSource(SourceId id);
    // Returns the loudest sample the source added.
    float RenderSource(Source& source, float target, float* out, int frames);
    void NoteStart(const Source& source, const AudioClip& clip);

    mutable std::mutex mutex_;
    std::vector<Group> groups_;
    std::unordered_map<std::string, int> parameters_;
    std::unordered_map<SourceId, Source> sources_;
    SourceId nextId_ = 1;
    std::vector<float> groupGains_;
    long long frame_ = 0;
    bool paused_ = false;
    std::deque<PlayRecord> playLog_;
};

}  // namespace engine
