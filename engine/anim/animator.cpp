/*
 * Turns a state name into a running clip: Play finds the state, gets its clip through the cache in
 * clips_ and hands it to playback_, which poses the transform at once. Update then advances
 * playback_ by the frame time scaled by both speeds.
 */
#include "engine/anim/animator.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/reflect/field_codec.h"

namespace engine {

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    // Named only when something goes wrong: a cake pulses often.
    const auto where = [this] { return ObjectPath(*gameObject()); };
    if (layer != 0 && layer != -1) {
        Log::Warning("Animator on \"%s\": cannot play \"%s\" on layer %d: there is only layer 0",
                     where().c_str(), stateName.c_str(), layer);
        return;
    }
    const AnimatorState* state = FindState(stateName);
    if (state == nullptr) {
        std::string names;
        for (const AnimatorState& s : states) {
            names += (names.empty() ? "" : ", ") + s.name;
        }
        Log::Warning("Animator on \"%s\": no state \"%s\" to play (its states: %s)",
                     where().c_str(), stateName.c_str(), names.empty() ? "none" : names.c_str());
        return;
    }
    // The cache is keyed by clip path, so two states that name the same clip share one load.
    auto [entry, isNew] = clips_.try_emplace(state->clip.path);
    if (isNew) {
        AnimationClip::Loaded loaded = AnimationClip::Load(state->clip.path);
        if (loaded) {
            entry->second = *loaded;
        } else {
            Log::Error("Animator on \"%s\": cannot play \"%s\": %s", where().c_str(),
                       stateName.c_str(), loaded.error().c_str());
        }
    }
    if (entry->second == nullptr) {
        return;
    }
    current_ = state->name;
    // Copied here, so a later change to the state's speed waits for the next Play, while the
    // animator's own speed is read at each update.
    stateSpeed_ = state->speed;
    playback_.Start(entry->second, normalizedTime, *transform());
}

void Animator::OnEnable() {
    if (!defaultState.empty()) {
        Play(defaultState);
    }
}

void Animator::Update() {
    playback_.Advance(Time::deltaTime() * speed * stateSpeed_, *transform());
}

// The pointer leads into states and is good only until that list changes.
const AnimatorState* Animator::FindState(const std::string& stateName) const {
    for (const AnimatorState& state : states) {
        if (state.name == stateName) {
            return &state;
        }
    }
    return nullptr;
}

}  // namespace engine
