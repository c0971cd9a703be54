#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/result.h"
#include "engine/math/types.h"

namespace engine {

class ContentFolder;
class Transform;

// A short keyframed animation of an object's local transform, kept as content: the clip
// "Animations/ScaleShrink" is the file <content>/Animations/ScaleShrink.json:
//
//   { "length": 0.3, "loop": false,
//     "curves": [
//       { "property": "localScale", "interpolation": "smooth",
//         "keys": [[0, [1, 1, 1]], [0.15, [0.8, 0.8, 0.8]], [0.3, [1, 1, 1]]] } ] }
//
//   length         required, seconds, above 0.
//   loop           optional, default false. A looping clip wraps from its length back to 0, so its
//                  last key should equal its first (or, for a spin, be a whole turn further on).
//   curves         required, at least one, at most one per property.
//   property       localPosition, localScale or localEulerAngles. Euler angles are degrees and
//                  are interpolated per component, not along the shorter way round: keys may go
//                  past 360 or below 0, so [0, 0, 0] to [0, 360, 0] is a full turn about y.
//   interpolation  optional: "linear" (the default) or "smooth", a cubic Hermite with flat
//                  tangents at every key, which eases out of and into each key.
//   keys           required, at least one: [time, [x, y, z]], times from 0 to the length and
//                  strictly increasing. Before the first key a curve holds the first value, after
//                  the last it holds the last.
//
// A clip sets only the properties it has curves for, and sets them outright: a localScale curve
// whose keys say 1 makes the scale 1, whatever the object's scale was in its scene.
//
// Any other key, a value of the wrong type or keys out of order make the whole clip fail with
// one message naming the file and the key: "<file>: curves[0].keys[2]: expected ...".
enum class AnimatedProperty { LocalPosition, LocalScale, LocalEulerAngles };
enum class Interpolation { Linear, Smooth };

struct Keyframe {
    float time = 0.0f;
    Vector3 value{0.0f};
};

struct AnimationCurve {
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<Keyframe> keys;

    Vector3 Evaluate(float time) const;
};

class AnimationClip {
  public:
    float length = 0.0f;
    bool loop = false;
    std::vector<AnimationCurve> curves;

    using Loaded = Result<std::shared_ptr<const AnimationClip>>;

    // One message naming `file` and the faulty key when the document is no clip.
    static Loaded Parse(const nlohmann::ordered_json& document, const std::string& file);
    // Reads the clip file behind an asset path ("Animations/ScaleShrink") through the content.
    static Loaded Load(ContentFolder& database, const std::string& assetPath);
    // As above, through the content that is open now.
    static Loaded Load(const std::string& assetPath);

    // Puts the clip's pose at `time` seconds (clamped to [0, length]) on the transform.
    void Sample(Transform& transform, float time) const;
};

// A clip named by a component field. Content checks it when it loads, so that a misspelt or
// broken clip stops the load with a message instead of playing nothing.
struct AnimationClipPath {
    std::string path;
    bool operator==(const AnimationClipPath&) const = default;
};

}  // namespace engine
