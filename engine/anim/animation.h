#pragma once

#include <memory>
#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/anim/clip_playback.h"
#include "engine/core/component.h"
#include "engine/reflect/component_builder_fwd.h"

namespace engine {

// A single-clip player for props (a swinging hammer, a spinning saw): no states, just its clip,
// whether it loops being the clip's own choice. `speed` may be changed at any time, as props that
// want to drift apart do; it scales the frame time from the next update on.
class Animation : public Component {
  public:
    static void Describe(ComponentBuilder<Animation>& type);

    AnimationClipPath clip;
    float speed = 1.0f;
    // Plays from the start whenever the component is enabled.
    bool playAutomatically = true;

    // From the start, even while playing. No clip, or one that does not load, gives one log line.
    void Play();
    // Leaves the object in the pose it has.
    void Stop() { playback_.Stop(); }
    bool isPlaying() const { return playback_.playing(); }
    float normalizedTime() const { return playback_.normalizedTime(); }

    void OnEnable() override;
    void Update() override;

  private:
    // The clip as last read, or null when it failed (and was logged); read again only when game
    // code names another clip.
    std::string loadedPath_;
    std::shared_ptr<const AnimationClip> loaded_;
    bool tried_ = false;
    ClipPlayback playback_;
};

}  // namespace engine
