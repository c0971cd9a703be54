#include "engine/anim/animator.h"

#include "engine/anim/animation_clip_path_codec.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/reflect/component_builder.h"
#include "engine/reflect/field_codec.h"

namespace engine {

template <>
struct FieldCodec<AnimatorState> {
    static Status Read(AnimatorState& out, const nlohmann::json& value, LoadContext& context) {
        const std::string shape =
            "a state {\"name\": text, \"clip\": path, \"speed\": number (optional)}";
        if (!value.is_object()) {
            return Fail(shape);
        }
        for (const auto& [key, item] : value.items()) {
            if (key != "name" && key != "clip" && key != "speed") {
                return Fail(shape + " without the unknown key \"" + key + "\"");
            }
        }
        AnimatorState state;
        if (!value.contains("name") || !value["name"].is_string() ||
            value["name"].get<std::string>().empty()) {
            return Fail(shape + " with a name");
        }
        state.name = value["name"].get<std::string>();
        if (!value.contains("clip")) {
            return Fail(shape + " with a clip");
        }
        if (const Status clip =
                FieldCodec<AnimationClipPath>::Read(state.clip, value["clip"], context);
            !clip) {
            return Fail("a state \"" + state.name + "\" whose clip is " + clip.error());
        }
        if (state.clip.path.empty()) {
            return Fail("a state \"" + state.name + "\" with a clip");
        }
        if (value.contains("speed")) {
            if (const Status speed = FieldCodec<float>::Read(state.speed, value["speed"], context);
                !speed) {
                return Fail("a state \"" + state.name + "\" whose speed is " + speed.error());
            }
        }
        out = std::move(state);
        return {};
    }
    static nlohmann::json Write(const AnimatorState& value) {
        return {{"name", value.name}, {"clip", value.clip.path}, {"speed", value.speed}};
    }
};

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

void Animator::Describe(ComponentBuilder<Animator>& type) {
    type.Field("states", &Animator::states)
        .Field("defaultState", &Animator::defaultState)
        .Field("speed", &Animator::speed);
}

}  // namespace engine
