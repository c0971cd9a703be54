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
    static Status Read(AnimationClipPath& out, const nlohmann::json& value, LoadContext& context) {
        if (!value.is_string()) {
            return Fail("the path of an animation clip such as \"Animations/ScaleShrink\"");
        }
        const std::string path = value.get<std::string>();
        ContentFolder* database = context.database();
        if (!path.empty() && database != nullptr) {
            if (const AnimationClip::Loaded clip = AnimationClip::Load(*database, path); !clip) {
                return Fail("a clip that loads (" + clip.error() + ")");
            }
        }
        out.path = path;
        return {};
    }
    static nlohmann::json Write(const AnimationClipPath& value) { return value.path; }
};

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
        // Filled aside and moved to `out` at the very end, so a failed read leaves `out` as it
        // was.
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
        // The path codec lets an Animation go without a clip, but a state must have one, so that
        // case is refused here.
        if (state.clip.path.empty()) {
            return Fail("a state \"" + state.name + "\" with a clip");
        }
        // Without the key, the speed stays at AnimatorState's own default.
        if (value.contains("speed")) {
            if (const Status speed = FieldCodec<float>::Read(state.speed, value["speed"], context);
                !speed) {
                return Fail("a state \"" + state.name + "\" whose speed is " + speed.error());
            }
        }
        out = std::move(state);
        return {};
    }
    // Writes exactly the keys that Read accepts, the speed included even when it is the default; a
    // further key needs adding to both.
    static nlohmann::json Write(const AnimatorState& value) {
        return {{"name", value.name}, {"clip", value.clip.path}, {"speed", value.speed}};
    }
};

// The quoted names stand apart from the C++ ones, so renaming a member does not change the name it
// is registered under.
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
