/*
 * Keeps clip time in seconds, unwrapped, in elapsed_, and maps it into the clip's length only when
 * sampling. Start must come first, with a clip that is not null; Advance and normalizedTime cope
 * with having none.
 */
#include "engine/anim/clip_playback.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {
namespace {

long long CurrentFrame() {
    return World::HasCurrent() ? Time::frameCount() : -1;
}

}  // namespace

void ClipPlayback::Start(std::shared_ptr<const AnimationClip> clip, float normalizedTime,
                         Transform& transform) {
    clip_ = std::move(clip);
    const double length = clip_->length;
    // With a length of 2, a start at 1.5 gives 3 seconds: a loop keeps it and samples at 1, any
    // other clip is clamped to 2.
    elapsed_ = static_cast<double>(normalizedTime) * length;
    if (!clip_->loop) {
        elapsed_ = std::clamp(elapsed_, 0.0, length);
    }
    startFrame_ = CurrentFrame();
    playing_ = true;
    Sample(transform);
}

void ClipPlayback::Advance(float seconds, Transform& transform) {
    if (!playing_ || clip_ == nullptr || CurrentFrame() == startFrame_) {
        return;
    }
    elapsed_ += static_cast<double>(seconds);
    if (!clip_->loop) {
        const double length = clip_->length;
        if (elapsed_ >= length) {
            elapsed_ = length;
            playing_ = false;
        } else if (elapsed_ <= 0.0 && seconds < 0.0f) {
            // The test on seconds lets a clip standing at 0 with zero speed go on playing.
            elapsed_ = 0.0;
            playing_ = false;
        }
    }
    Sample(transform);
}

float ClipPlayback::normalizedTime() const {
    return clip_ != nullptr ? static_cast<float>(elapsed_ / clip_->length) : 0.0f;
}

void ClipPlayback::Sample(Transform& transform) const {
    double at = elapsed_;
    if (clip_->loop) {
        const double length = clip_->length;
        // fmod keeps the sign of its input: at length 1, -0.25 stays -0.25 and becomes 0.75 below.
        at = std::fmod(at, length);
        if (at < 0.0) {
            at += length;
        }
    }
    clip_->Sample(transform, static_cast<float>(at));
}

}  // namespace engine
