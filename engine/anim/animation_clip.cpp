#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/reflect/content_folder.h"
#include "engine/reflect/object_reader.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;
using Reader = ObjectReader<Json>;

// In the order of AnimatedProperty.
const std::vector<std::string> PropertyNames = {"localPosition", "localScale", "localEulerAngles"};

// Stops at the first fault, so that a designer gets the one message that matters.
class ClipParser {
  public:
    ClipParser(const std::string& file, std::string& error) : file_(file), error_(error) {}

    bool Clip(const Json& document, AnimationClip& clip) {
        if (!document.is_object()) {
            return Fail("expected a clip {\"length\": seconds, \"curves\": [...]}, got " +
                        Shown(document));
        }
        Reader fields = Fields(document, "", {"length", "loop", "curves"});
        if (!fields.NoOtherKeys() ||
            !fields.Number("length", {0.0, std::numeric_limits<float>::max(), true},
                           "a number of seconds above 0", clip.length, true) ||
            !fields.Boolean("loop", "true or false", clip.loop)) {
            return false;
        }
        lengthText_ = document["length"].dump();
        const Json* curves = List(fields, "curves", "curves", "curve");
        if (curves == nullptr) {
            return false;
        }
        for (std::size_t i = 0; i < curves->size(); ++i) {
            AnimationCurve curve;
            if (!Curve(fields, (*curves)[i], "curves[" + std::to_string(i) + "]", clip, curve)) {
                return false;
            }
            clip.curves.push_back(std::move(curve));
        }
        return true;
    }

  private:
    bool Curve(Reader& parent, const Json& data, const std::string& key, const AnimationClip& clip,
               AnimationCurve& curve) {
        if (!data.is_object()) {
            return parent.Wrong(key, "a curve {\"property\": name, \"keys\": [...]}", data);
        }
        Reader fields = Fields(data, key, {"property", "interpolation", "keys"});
        int property = 0;
        int interpolation = static_cast<int>(curve.interpolation);
        if (!fields.NoOtherKeys() ||
            !fields.Choice("property", PropertyNames, PropertyChoices(), property, true)) {
            return false;
        }
        curve.property = static_cast<AnimatedProperty>(property);
        for (std::size_t i = 0; i < clip.curves.size(); ++i) {
            if (clip.curves[i].property == curve.property) {
                return Fail(key +
                            ".property: " + PropertyNames[static_cast<std::size_t>(property)] +
                            " is animated by curves[" + std::to_string(i) + "] already");
            }
        }
        if (!fields.Choice("interpolation", {"linear", "smooth"}, "one of linear, smooth",
                           interpolation)) {
            return false;
        }
        curve.interpolation = static_cast<Interpolation>(interpolation);
        const Json* keys = List(fields, "keys", "[time, [x, y, z]]", "[time, [x, y, z]]");
        if (keys == nullptr) {
            return false;
        }
        for (std::size_t i = 0; i < keys->size(); ++i) {
            const std::string at = "keys[" + std::to_string(i) + "]";
            const Json& item = (*keys)[i];
            Keyframe frame;
            if (!item.is_array() || item.size() != 2 ||
                !Reader::Holds(item[0], {-std::numeric_limits<float>::max(),
                                         std::numeric_limits<float>::max()}) ||
                !Reader::ReadValue(item[1], frame.value)) {
                return fields.Wrong(at, "[time, [x, y, z]] of numbers", item);
            }
            frame.time = item[0].get<float>();
            if (frame.time < 0.0f || frame.time > clip.length) {
                return fields.Wrong(at, "a time from 0 to the clip's length " + lengthText_,
                                    item[0]);
            }
            if (i > 0 && frame.time <= curve.keys.back().time) {
                return fields.Wrong(
                    at, "a time after the previous key's " + (*keys)[i - 1][0].dump(), item[0]);
            }
            curve.keys.push_back(frame);
        }
        return true;
    }

    // A reader of `data`, found at `scope` of the file, whose keys are `allowed`.
    Reader Fields(const Json& data, const std::string& scope,
                  std::initializer_list<const char*> allowed) {
        Reader::Wording wording = Reader::NamingFile(file_, scope);
        std::string list;
        for (const char* a : allowed) {
            list += (list.empty() ? "" : ", ") + std::string(a);
        }
        const std::string at = file_ + ": " + (scope.empty() ? "" : scope + ".");
        wording.unknown = [at, list](const std::string& key, const std::string&) {
            return at + key + ": unknown key (expected one of " + list + ")";
        };
        Reader reader(data, std::move(wording), error_);
        reader.Allow(allowed);
        return reader;
    }

    // The list `key` of the object, of at least one `item`: "a list of [time, [x, y, z]]".
    static const Json* List(Reader& fields, const char* key, const std::string& items,
                            const std::string& item) {
        const Json* list = fields.Find(key);
        if (list == nullptr) {
            fields.Missing(key, "a list of " + items);
            return nullptr;
        }
        if (!list->is_array() || list->empty()) {
            fields.Wrong(key, "a list of at least one " + item, *list);
            return nullptr;
        }
        return list;
    }

    // Must list the same names as PropertyName and the loop in Curve, which decide what is
    // accepted.
    static std::string PropertyChoices() {
        return "one of localPosition, localScale, localEulerAngles";
    }

    bool Fail(const std::string& what) {
        error_ = file_ + ": " + what;
        return false;
    }

    const std::string& file_;
    std::string& error_;
    std::string lengthText_;
};

}  // namespace

// Holds the end values outside the keys and interpolates between them. With smooth keys of 1 at
// time 0 and 0.8 at 0.15, time 0.0375 gives u = 0.25, which the cubic turns into 0.0625 * 2.5 =
// 0.15625, so the result is 1 - 0.2 * 0.15625 = 0.96875; linear would give 0.95.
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
    // The first key later than `time`. The returns above leave `time` strictly between the first
    // and last keys, so this is neither begin nor end, and `next - 1` exists.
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

// Does not wrap: a time past the length gives the end pose even when `loop` is set, so looping is
// up to the caller. In a parsed clip the order of the curves makes no difference, as each sets a
// different property.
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
