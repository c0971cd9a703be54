#pragma once

#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/reflect/content_folder.h"
#include "engine/reflect/field_codec.h"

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

}  // namespace engine
