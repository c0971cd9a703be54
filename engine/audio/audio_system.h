#pragma once

#include <cstdint>
#include <future>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/core/result.h"
#include "engine/reflect/content_root.h"

namespace engine {

// The game's sound: the mixer and the clips, loaded by asset path from a content folder.
//
// "<root>/Audio/Mixer.json" lays out the mixer:
//
//   {"groups": [{"name": "Master", "volume": 0},
//               {"name": "Music", "parent": "Master", "volume": -10.47},
//               {"name": "Effects", "parent": "Master"}],
//    "exposed": {"MusicVolume": "Music", "SFXVolume": "Effects"}}
//
// Groups are listed parents first; "parent" defaults to Master and "volume" (dB) to 0.
// "<root>/Audio/Clips/Pickup.json" describes the clip "Audio/Clips/Pickup" (see ClipSynth).
//
// A broken mixer layout is kept in mixerStatus() for start-up to stop on; a clip that cannot be
// built at run time logs one error naming it and plays as nothing. Clips load on the game thread;
// output devices pull from mixer() on theirs and must be closed before this system goes.
// Sources and the pause reach the running game's through the world
// (World::Service<AudioSystem>), which the run that owns it provides.
class AudioSystem {
  public:
    // The asset path of the mixer layout; the game has the one.
    static constexpr const char* MixerAsset = "Audio/Mixer";

    // No root: only Master exists and only clips given to AddClip play.
    explicit AudioSystem(std::string contentRoot = {});
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    Mixer& mixer() { return mixer_; }
    const Mixer& mixer() const { return mixer_; }
    const std::string& contentRoot() const { return root_.path(); }
    // Never reused within a process, so a component can tell a new system from an old one that
    // stood at the same address.
    std::uint64_t serial() const { return serial_; }
    // Why the content's mixer layout could not be applied (only Master then exists), if it
    // could not.
    const Status& mixerStatus() const { return mixerStatus_; }

    // The clip at an asset path such as "Audio/Clips/Pickup", built on first use; nullptr (after
    // one logged error per path) when it cannot be.
    AudioClipPtr LoadClip(const std::string& assetPath);
    // The clip an asset path names under a content root, built anew; a message naming the file
    // when it cannot be.
    static Result<AudioClipPtr> BuildClip(const ContentRoot& root, const std::string& assetPath);
    // Builds and keeps the clip of an asset path now, as content checks it before the first
    // frame, so that playing it later does not build it again; why it cannot be built if not.
    Status PrepareClip(const std::string& assetPath);
    // Starts building every clip described in a content folder (such as "Audio/Clips") on
    // threads of their own, so that the content check, which builds each clip it meets one
    // after another, finds them made. A clip built ahead is kept only once asked for, and its
    // fault is reported then, as if built at that moment.
    void BuildAhead(const std::string& folder);
    // Puts a clip under an asset path, as if loaded from content.
    void AddClip(const std::string& assetPath, AudioClipPtr clip);

    // Applies a mixer layout as described above; fails with the reason when it is malformed.
    // Groups added before the fault stay.
    static Status ConfigureMixer(Mixer& mixer, const nlohmann::json& layout);

  private:
    // The clip built ahead for the path if there is one, else built now.
    Result<AudioClipPtr> Build(const std::string& assetPath);

    ContentRoot root_;
    Mixer mixer_;
    std::unordered_map<std::string, AudioClipPtr> clips_;
    std::unordered_map<std::string, std::future<Result<AudioClipPtr>>> ahead_;
    std::uint64_t serial_;
    Status mixerStatus_;
};

}  // namespace engine
