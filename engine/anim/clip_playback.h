#pragma once

#include <memory>

#include "engine/anim/animation_clip.h"

namespace engine {

class Transform;

// The clock of one clip being played onto a transform, shared by Animator and Animation.
//
// The frame in which a clip starts shows its pose at the start time; each later frame advances
// it by the scaled frame time and shows the pose there. So what a frame shows does not depend on
// whether the code that started the clip ran before or after the player's own update.
class ClipPlayback {
  public:
    // Starts `clip` at `normalizedTime` (a fraction of its length; clamped to [0, 1] unless the
    // clip loops) and puts that pose on the transform at once.
    void Start(std::shared_ptr<const AnimationClip> clip, float normalizedTime,
               Transform& transform);
    // Advances by `seconds` of clip time (negative plays backwards) and samples. A clip that
    // does not loop stops at its end, leaving its last pose on the transform.
    void Advance(float seconds, Transform& transform);
    // Leaves the transform as it is.
    void Stop() { playing_ = false; }

    bool playing() const { return playing_; }
    // Within [0, 1] for a clip that does not loop; for a looping one the whole part counts the
    // turns completed. 0 before anything played.
    float normalizedTime() const;
    const AnimationClip* clip() const { return clip_.get(); }

  private:
    void Sample(Transform& transform) const;

    std::shared_ptr<const AnimationClip> clip_;
    // Seconds of clip time since its start, kept in double so that long loops do not drift.
    double elapsed_ = 0.0;
    long long startFrame_ = -1;
    bool playing_ = false;
};

}  // namespace engine
