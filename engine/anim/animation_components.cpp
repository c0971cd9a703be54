#include "engine/anim/animation_components.h"

#include <string>
#include <utility>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/reflect/component_registry.h"
#include "engine/reflect/content_folder.h"

namespace engine {

// A clip path reads only when the clip behind it loads. "" is no clip (an Animation may wait for
// game code to name one). Outside a content load there may be no content to check against; the
// clip is then checked when it first plays.
template <>
struct FieldCodec<AnimationClipPath> {
    static std::string Read(AnimationClipPath& out, const nlohmann::json& value,
                            LoadContext& context) {
        if (!value.is_string()) {
            return "the path of an animation clip such as \"Animations/ScaleShrink\"";
        }
        const std::string path = value.get<std::string>();
        ContentFolder* database =
            context.database() != nullptr ? context.database() : ContentFolder::Current();
        if (!path.empty() && database != nullptr) {
            std::string error;
            if (AnimationClip::Load(*database, path, error) == nullptr) {
                return "a clip that loads (" + error + ")";
            }
        }
        out.path = path;
        return {};
    }
    static nlohmann::json Write(const AnimationClipPath& value) { return value.path; }
};

template <>
struct FieldCodec<AnimatorState> {
    static std::string Read(AnimatorState& out, const nlohmann::json& value, LoadContext& context) {
        const std::string shape =
            "a state {\"name\": text, \"clip\": path, \"speed\": number (optional)}";
        if (!value.is_object()) {
            return shape;
        }
        for (const auto& [key, item] : value.items()) {
            if (key != "name" && key != "clip" && key != "speed") {
                return shape + " without the unknown key \"" + key + "\"";
            }
        }
        AnimatorState state;
        if (!value.contains("name") || !value["name"].is_string() ||
            value["name"].get<std::string>().empty()) {
            return shape + " with a name";
        }
        state.name = value["name"].get<std::string>();
        if (!value.contains("clip")) {
            return shape + " with a clip";
        }
        const std::string clipError =
            FieldCodec<AnimationClipPath>::Read(state.clip, value["clip"], context);
        if (!clipError.empty()) {
            return "a state \"" + state.name + "\" whose clip is " + clipError;
        }
        if (state.clip.path.empty()) {
            return "a state \"" + state.name + "\" with a clip";
        }
        if (value.contains("speed")) {
            const std::string speedError =
                FieldCodec<float>::Read(state.speed, value["speed"], context);
            if (!speedError.empty()) {
                return "a state \"" + state.name + "\" whose speed is " + speedError;
            }
        }
        out = std::move(state);
        return {};
    }
    static nlohmann::json Write(const AnimatorState& value) {
        return {{"name", value.name}, {"clip", value.clip.path}, {"speed", value.speed}};
    }
};

void RegisterAnimationComponents() {
    ComponentRegistry::Register<Animator>("Animator")
        .Field("states", &Animator::states)
        .Field("defaultState", &Animator::defaultState)
        .Field("speed", &Animator::speed);
    ComponentRegistry::Register<Animation>("Animation")
        .Field("clip", &Animation::clip)
        .Field("speed", &Animation::speed)
        .Field("playAutomatically", &Animation::playAutomatically)
        .Method("Play", &Animation::Play)
        .Method("Stop", &Animation::Stop);
}

}  // namespace engine
