#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/reflect/content_folder.h"
#include "engine/reflect/field_codec.h"
#include "engine/reflect/json_excerpt.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

bool IsFloat(const Json& value) {
    return value.is_number() && FitsFloat(value.get<double>());
}

bool ReadVector(const Json& value, Vector3& out) {
    if (!value.is_array() || value.size() != 3) {
        return false;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        if (!IsFloat(value[i])) {
            return false;
        }
        out[static_cast<glm::length_t>(i)] = value[i].get<float>();
    }
    return true;
}

const char* PropertyName(AnimatedProperty property) {
    switch (property) {
        case AnimatedProperty::LocalPosition:
            return "localPosition";
        case AnimatedProperty::LocalScale:
            return "localScale";
        case AnimatedProperty::LocalEulerAngles:
            return "localEulerAngles";
    }
    return "";
}

// Stops at the first fault, so that a designer gets the one message that matters.
class ClipParser {
  public:
    ClipParser(const std::string& file, std::string& error) : file_(file), error_(error) {}

    bool Clip(const Json& document, AnimationClip& clip) {
        if (!document.is_object()) {
            return Fail("", "expected a clip {\"length\": seconds, \"curves\": [...]}, got " +
                                Shown(document));
        }
        if (!OnlyKeys(document, "", {"length", "loop", "curves"})) {
            return false;
        }
        if (!document.contains("length")) {
            return Fail("length", "missing, expected a number of seconds above 0");
        }
        const Json& length = document["length"];
        if (!IsFloat(length) || length.get<double>() <= 0.0) {
            return Expected("length", "a number of seconds above 0", length);
        }
        clip.length = length.get<float>();
        lengthText_ = length.dump();
        if (document.contains("loop")) {
            if (!document["loop"].is_boolean()) {
                return Expected("loop", "true or false", document["loop"]);
            }
            clip.loop = document["loop"].get<bool>();
        }
        if (!document.contains("curves")) {
            return Fail("curves", "missing, expected a list of curves");
        }
        const Json& curves = document["curves"];
        if (!curves.is_array() || curves.empty()) {
            return Expected("curves", "a list of at least one curve", curves);
        }
        for (std::size_t i = 0; i < curves.size(); ++i) {
            AnimationCurve curve;
            if (!Curve(curves[i], "curves[" + std::to_string(i) + "]", clip, curve)) {
                return false;
            }
            clip.curves.push_back(std::move(curve));
        }
        return true;
    }

  private:
    bool Curve(const Json& data, const std::string& key, const AnimationClip& clip,
               AnimationCurve& curve) {
        if (!data.is_object()) {
            return Expected(key, "a curve {\"property\": name, \"keys\": [...]}", data);
        }
        if (!OnlyKeys(data, key, {"property", "interpolation", "keys"})) {
            return false;
        }
        if (!data.contains("property")) {
            return Fail(key + ".property", "missing, expected " + PropertyChoices());
        }
        const Json& property = data["property"];
        const std::string name = property.is_string() ? property.get<std::string>() : "";
        bool known = false;
        for (AnimatedProperty p : {AnimatedProperty::LocalPosition, AnimatedProperty::LocalScale,
                                   AnimatedProperty::LocalEulerAngles}) {
            if (name == PropertyName(p)) {
                curve.property = p;
                known = true;
            }
        }
        if (!known) {
            return Expected(key + ".property", PropertyChoices(), property);
        }
        for (std::size_t i = 0; i < clip.curves.size(); ++i) {
            if (clip.curves[i].property == curve.property) {
                return Fail(key + ".property",
                            name + " is animated by curves[" + std::to_string(i) + "] already");
            }
        }
        if (data.contains("interpolation")) {
            const Json& interpolation = data["interpolation"];
            if (interpolation == "linear") {
                curve.interpolation = Interpolation::Linear;
            } else if (interpolation == "smooth") {
                curve.interpolation = Interpolation::Smooth;
            } else {
                return Expected(key + ".interpolation", "one of linear, smooth", interpolation);
            }
        }
        if (!data.contains("keys")) {
            return Fail(key + ".keys", "missing, expected a list of [time, [x, y, z]]");
        }
        const Json& keys = data["keys"];
        if (!keys.is_array() || keys.empty()) {
            return Expected(key + ".keys", "a list of at least one [time, [x, y, z]]", keys);
        }
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const std::string at = key + ".keys[" + std::to_string(i) + "]";
            const Json& item = keys[i];
            Keyframe frame;
            if (!item.is_array() || item.size() != 2 || !IsFloat(item[0]) ||
                !ReadVector(item[1], frame.value)) {
                return Expected(at, "[time, [x, y, z]] of numbers", item);
            }
            frame.time = item[0].get<float>();
            if (frame.time < 0.0f || frame.time > clip.length) {
                return Expected(at, "a time from 0 to the clip's length " + lengthText_, item[0]);
            }
            if (i > 0 && frame.time <= curve.keys.back().time) {
                return Expected(at, "a time after the previous key's " + keys[i - 1][0].dump(),
                                item[0]);
            }
            curve.keys.push_back(frame);
        }
        return true;
    }

    bool OnlyKeys(const Json& data, const std::string& key,
                  std::initializer_list<const char*> allowed) {
        for (const auto& [name, value] : data.items()) {
            if (std::none_of(allowed.begin(), allowed.end(),
                             [&name = name](const char* a) { return name == a; })) {
                std::string list;
                for (const char* a : allowed) {
                    list += (list.empty() ? "" : ", ") + std::string(a);
                }
                return Fail(key.empty() ? name : key + "." + name,
                            "unknown key (expected one of " + list + ")");
            }
        }
        return true;
    }

    static std::string PropertyChoices() {
        return "one of localPosition, localScale, localEulerAngles";
    }

    bool Expected(const std::string& key, const std::string& what, const Json& got) {
        return Fail(key, "expected " + what + ", got " + Shown(got));
    }

    bool Fail(const std::string& key, const std::string& what) {
        error_ = file_ + ": " + (key.empty() ? "" : key + ": ") + what;
        return false;
    }

    const std::string& file_;
    std::string& error_;
    std::string lengthText_;
};

}  // namespace

Vector3 AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) {
        return Vector3(0.0f);
    }
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& from = *(next - 1);
    const Keyframe& to = *next;
    float u = (time - from.time) / (to.time - from.time);
    if (interpolation == Interpolation::Smooth) {
        u = u * u * (3.0f - 2.0f * u);
    }
    return from.value + (to.value - from.value) * u;
}

AnimationClip::Loaded AnimationClip::Parse(const nlohmann::ordered_json& document,
                                           const std::string& file) {
    auto clip = std::make_shared<AnimationClip>();
    std::string error;
    if (!ClipParser(file, error).Clip(document, *clip)) {
        return Fail(error);
    }
    return std::shared_ptr<const AnimationClip>(std::move(clip));
}

AnimationClip::Loaded AnimationClip::Load(ContentFolder& database, const std::string& assetPath) {
    Result<const nlohmann::ordered_json*> document = database.Document(assetPath);
    if (!document) {
        return Fail(document.error());
    }
    return Parse(**document, database.FileOf(assetPath));
}

AnimationClip::Loaded AnimationClip::Load(const std::string& assetPath) {
    ContentFolder* database = World::CurrentService<ContentFolder>();
    if (database == nullptr) {
        return Fail("cannot load the clip \"" + assetPath + "\": no content is open");
    }
    return Load(*database, assetPath);
}

void AnimationClip::Sample(Transform& transform, float time) const {
    const float t = std::clamp(time, 0.0f, length);
    for (const AnimationCurve& curve : curves) {
        const Vector3 value = curve.Evaluate(t);
        switch (curve.property) {
            case AnimatedProperty::LocalPosition:
                transform.SetLocalPosition(value);
                break;
            case AnimatedProperty::LocalScale:
                transform.SetLocalScale(value);
                break;
            case AnimatedProperty::LocalEulerAngles:
                transform.SetLocalEulerAngles(value);
                break;
        }
    }
}

}  // namespace engine
