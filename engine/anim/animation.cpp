#include "engine/anim/animation.h"

#include "engine/anim/animation_clip_path_codec.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/reflect/component_builder.h"
#include "engine/reflect/field_codec.h"

namespace engine {

void Animation::Play() {
    // Named only when something goes wrong: a cake pulses often.
    const auto where = [this] { return ObjectPath(*gameObject()); };
    if (clip.path.empty()) {
        Log::Warning("Animation on \"%s\": has no clip to play", where().c_str());
        return;
    }
    // A path that failed counts as tried too, so repeated calls neither read nor log it again
    // until clip.path changes.
    if (!tried_ || loadedPath_ != clip.path) {
        tried_ = true;
        loadedPath_ = clip.path;
        AnimationClip::Loaded loaded = AnimationClip::Load(clip.path);
        loaded_ = loaded ? *loaded : nullptr;
        if (!loaded) {
            Log::Error("Animation on \"%s\": cannot play: %s", where().c_str(),
                       loaded.error().c_str());
        }
    }
    if (loaded_ != nullptr) {
        playback_.Start(loaded_, 0.0f, *transform());
    }
}

void Animation::OnEnable() {
    if (playAutomatically && !clip.path.empty()) {
        Play();
    }
}

void Animation::Update() {
    playback_.Advance(Time::deltaTime() * speed, *transform());
}

void Animation::Describe(ComponentBuilder<Animation>& type) {
    type.Field("clip", &Animation::clip)
        .Field("speed", &Animation::speed)
        .Field("playAutomatically", &Animation::playAutomatically)
        .Method("Play", &Animation::Play)
        .Method("Stop", &Animation::Stop);
}

}  // namespace engine
