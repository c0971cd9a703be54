#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/clip_playback.h"
#include "engine/core/component.h"
#include "engine/reflect/component_builder_fwd.h"

namespace engine {

// One named state of an animator: the clip it plays and how fast. Content spells it
// {"name": "ScaleShrink", "clip": "Animations/ScaleShrink", "speed": 1} (speed optional).
struct AnimatorState {
    std::string name;
    AnimationClipPath clip;
    float speed = 1.0f;
};

// Plays one of its named states onto its own object's local transform, one layer deep: game
// code asks for a state by name (`animator->Play("ScaleShrink", 0, 0.0f)`), and the animator
// samples it each update with the frame time scaled by its own speed and the state's.
//
// Playing a state, even the one already playing, starts it over at the given time. A state whose
// clip does not loop holds its last pose once it ends and stops playing; its name stays the
// current one. The default state starts whenever the animator is enabled; without one the
// animator idles until asked.
class Animator : public Component {
  public:
    static void Describe(ComponentBuilder<Animator>& type);

    std::vector<AnimatorState> states;
    std::string defaultState;
    float speed = 1.0f;

    // `layer` 0 (or -1, "the only layer") is the one layer there is. An unknown state, another
    // layer or a clip that does not load give one log line and change nothing.
    void Play(const std::string& stateName, int layer = 0, float normalizedTime = 0.0f);

    // "" until a state has played.
    const std::string& currentStateName() const { return current_; }
    bool IsInState(const std::string& stateName) const { return current_ == stateName; }
    // Within [0, 1] for a state that does not loop; for a looping one the whole part counts the
    // turns completed.
    float normalizedTime() const { return playback_.normalizedTime(); }
    bool IsPlaying() const { return playback_.playing(); }
    bool HasState(const std::string& stateName) const { return FindState(stateName) != nullptr; }

    void OnEnable() override;
    void Update() override;

  private:
    const AnimatorState* FindState(const std::string& stateName) const;

    // Each clip is read once; one that fails is remembered as null, so that a cake pulsing every
    // few frames logs its broken clip once instead of every time.
    std::unordered_map<std::string, std::shared_ptr<const AnimationClip>> clips_;
    std::string current_;
    float stateSpeed_ = 1.0f;
    ClipPlayback playback_;
};

}  // namespace engine
