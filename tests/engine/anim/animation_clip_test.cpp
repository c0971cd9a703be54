/*
 * Checks clips in three ways: keys turned into values, a clip applied to a transform, and clip
 * text that must be refused. The sampling tests parse JSON held in the source, while the fault
 * table writes its text to a temporary content folder and loads it through the database, because
 * its messages name the file. The last group loads the game's own clips and mostly checks their
 * shape and limits, which leaves room to retune them. Parsing and loading give either a clip or an
 * error text; helpers turn that into a pointer, so a test must rule out null before it reads the
 * clip.
 */
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include "support/result_helpers.h"

#include "anim_test_support.h"
#include "engine/anim/animation_clip.h"
#include "engine/core/log.h"
#include "engine/math/rotation.h"

namespace engine::anim_test {
namespace {

// Takes text that is valid JSON, since the JSON parser throws on anything else; only faults in the
// clip itself come back as an error. A fatal ASSERT cannot be used in a function that returns a
// value, so the failure is recorded, null is returned and the caller has to stop the test.
std::shared_ptr<const AnimationClip> ParseOrFail(const std::string& text) {
    AnimationClip::Loaded clip =
        AnimationClip::Parse(nlohmann::ordered_json::parse(text), "Clip.json");
    // The message is evaluated only when the check fails, so error() is not asked of a result that
    // holds a clip.
    EXPECT_TRUE(clip) << clip.error();
    return clip ? *clip : nullptr;
}

// Keys far apart in value and unevenly spaced in time, so that a wrong segment or a wrong
// fraction within it shows in every component.
std::string ThreeKeyClip(const std::string& interpolation) {
    // The first segment lasts one second and the second lasts two. Time 1.5 is therefore a quarter
    // into the second: x = 10 + 20/4 = 15 and y = -10 + 10/4 = -7.5, while z stays at 4.
    return R"({"length": 3, "curves": [{"property": "localPosition", "interpolation": ")" +
           interpolation + R"(", "keys": [[0, [0, 0, 0]], [1, [10, -10, 4]], [3, [30, 0, 4]]]}]})";
}

// `name` becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. `interpolation` is pasted into the clip's JSON as it stands.
struct SampleCase {
    std::string name;
    std::string interpolation;
    float time;
    Vector3 expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failing case would be shown as raw bytes.
void PrintTo(const SampleCase& c, std::ostream* os) {
    *os << c.name;
}

class CurveSampling : public testing::TestWithParam<SampleCase> {};

// Traced for the smooth case at 2.5: u = (2.5 - 1) / 2 = 0.75, which eases to 0.84375, so x = 10 +
// 20 * 0.84375 = 26.875 and y = -10 + 10 * 0.84375 = -1.5625.
TEST_P(CurveSampling, GivesTheValueOfTheTable) {
    const SampleCase& c = GetParam();
    const auto clip = ParseOrFail(ThreeKeyClip(c.interpolation));
    ASSERT_NE(clip, nullptr);
    // Fatal, because indexing an empty list on the next line would be undefined behaviour.
    ASSERT_EQ(clip->curves.size(), 1u);
    ExpectNear(clip->curves[0].Evaluate(c.time), c.expected);
}

// Smooth is 3u² - 2u³ of the linear fraction u: 0.15625 at u = 1/4, 0.5 at 1/2, 0.84375 at 3/4.
INSTANTIATE_TEST_SUITE_P(
    Keys, CurveSampling,
    testing::Values(
        SampleCase{"LinearAtFirstKey", "linear", 0.0f, {0, 0, 0}},
        SampleCase{"LinearAtMiddleKey", "linear", 1.0f, {10, -10, 4}},
        SampleCase{"LinearAtLastKey", "linear", 3.0f, {30, 0, 4}},
        SampleCase{"LinearHalfwayInFirstSegment", "linear", 0.5f, {5, -5, 2}},
        SampleCase{"LinearQuarterIntoLongSegment", "linear", 1.5f, {15, -7.5f, 4}},
        SampleCase{"LinearBeforeFirstKeyHoldsIt", "linear", -1.0f, {0, 0, 0}},
        SampleCase{"LinearAfterLastKeyHoldsIt", "linear", 5.0f, {30, 0, 4}},
        SampleCase{"SmoothAtMiddleKey", "smooth", 1.0f, {10, -10, 4}},
        SampleCase{"SmoothAtLastKey", "smooth", 3.0f, {30, 0, 4}},
        SampleCase{"SmoothQuarterEasesOut", "smooth", 0.25f, {1.5625f, -1.5625f, 0.625f}},
        SampleCase{"SmoothHalfwayMeetsLinear", "smooth", 0.5f, {5, -5, 2}},
        SampleCase{"SmoothThreeQuartersOfLongSegment", "smooth", 2.5f, {26.875f, -1.5625f, 4}},
        SampleCase{"SmoothAfterLastKeyHoldsIt", "smooth", 4.0f, {30, 0, 4}}),
    [](const testing::TestParamInfo<SampleCase>& info) { return info.param.name; });

// A single key leaves no segment to interpolate in. It sits at 0.5 so that the three times fall
// before, on and after it. The curve also omits "interpolation", which shows that the key is
// optional.
TEST(OneKeyCurve, HoldsItsValueThroughout) {
    const auto clip = ParseOrFail(
        R"({"length": 1, "curves": [{"property": "localScale", "keys": [[0.5, [2, 3, 4]]]}]})");
    ASSERT_NE(clip, nullptr);
    for (float t : {0.0f, 0.5f, 1.0f}) {
        ExpectNear(clip->curves[0].Evaluate(t), {2, 3, 4});
    }
}

// The position starts away from the default so that a stray write to it would show. At time 1 of 2
// both curves are halfway: scale 1 to 3 gives 2, and 0 to 90 degrees gives 45.
TEST(ClipSampling, SetsOnlyTheAnimatedPropertiesAndClampsToTheLength) {
    Engine engine;
    Transform* transform = engine.CreateGameObject("Prop")->transform();
    transform->SetLocalPosition({7, 8, 9});
    const auto clip = ParseOrFail(R"({"length": 2, "curves": [
        {"property": "localScale", "keys": [[0, [1, 1, 1]], [2, [3, 3, 3]]]},
        {"property": "localEulerAngles", "keys": [[0, [0, 0, 0]], [2, [0, 0, 90]]]}]})");
    ASSERT_NE(clip, nullptr);

    clip->Sample(*transform, 1.0f);
    ExpectNear(transform->localPosition(), {7, 8, 9});
    ExpectNear(transform->localScale(), {2, 2, 2});
    ExpectSameRotation(transform->localRotation(), Rotation::Euler({0, 0, 45}));

    // Sampling past the length of 2 gives the pose of the last keys instead of extrapolating to a
    // larger scale and angle.
    clip->Sample(*transform, 9.0f);
    ExpectNear(transform->localScale(), {3, 3, 3});
    ExpectSameRotation(transform->localRotation(), Rotation::Euler({0, 0, 90}));
}

// Angles are interpolated as plain numbers: a turn to 360 passes through 270 rather than
// taking the short way back to 0, and values beyond a turn are turns too.
TEST(ClipSampling, EulerAnglesGoTheLongWayRound) {
    Engine engine;
    Transform* transform = engine.CreateGameObject("Saw")->transform();
    const auto clip = ParseOrFail(R"({"length": 2, "loop": true, "curves": [
        {"property": "localEulerAngles", "keys": [[0, [0, -90, 0]], [2, [0, 630, 0]]]}]})");
    ASSERT_NE(clip, nullptr);

    // The turn covers 720 degrees in two seconds, so half a second adds 180 to -90 and gives 90.
    // The two keys are the same orientation, so blending rotations instead of numbers would not
    // move at all.
    clip->Sample(*transform, 0.5f);
    ExpectSameRotation(transform->localRotation(), Rotation::Euler({0, 90, 0}));
    clip->Sample(*transform, 1.0f);
    ExpectSameRotation(transform->localRotation(), Rotation::Euler({0, 270, 0}));
    // 630 is 270 plus a full turn, and -90 is the same orientation, so the loop closes without a
    // jump.
    clip->Sample(*transform, 2.0f);
    ExpectSameRotation(transform->localRotation(), Rotation::Euler({0, 270, 0}));
}

struct BadClip {
    std::string name;
    // Absent when the file should not exist at all.
    std::string text;
    // "{file}" stands for the clip's file. A message ending in "..." need only start so (for
    // texts that come from the JSON parser).
    std::string expected;
};

void PrintTo(const BadClip& c, std::ostream* os) {
    *os << c.name;
}

// Valid keys at both ends of a one-second clip, so that a case using them fails for its own fault
// and not for its keys. There is no comma at either end; the text pasted around it brings its own.
const std::string Keys = R"("keys": [[0, [1, 1, 1]], [1, [2, 2, 2]]])";
// Wraps the body of one curve in a clip of length 1, which is the limit that the key time 1.5 in
// KeyBeyondTheLength breaks.
std::string Curve(const std::string& body) {
    return R"({"length": 1, "curves": [{)" + body + "}]}";
}

// WithParamInterface only adds the parameter. TestWithParam would bring in a second testing::Test
// base beside the one AnimTest already has. Each case gets its own fixture and so its own folder,
// which lets them all use the name "Bad".
class BadClipFile : public AnimTest, public testing::WithParamInterface<BadClip> {};

TEST_P(BadClipFile, GivesOneMessageNamingTheFileAndTheKey) {
    const BadClip& c = GetParam();
    if (!c.text.empty()) {
        WriteClip("Bad", c.text);
    }
    std::string error;
    testing_support::LogCapture log;
    EXPECT_EQ(testing_support::ValueOr(AnimationClip::Load(database(), "Animations/Bad"), error),
              nullptr);

    std::string expected = c.expected;
    // Every row must contain the placeholder, because replace() throws when find() returns npos.
    // The 6 is the length of "{file}", and only its first occurrence is filled in.
    expected.replace(expected.find("{file}"), 6, content_.File("Animations/Bad"));
    if (expected.ends_with("...")) {
        expected.resize(expected.size() - 3);
        EXPECT_TRUE(error.starts_with(expected)) << error;
    } else {
        EXPECT_EQ(error, expected);
    }
    // Loading reports; it is the player that logs, once.
    EXPECT_TRUE(log.Lines().empty());
}

// Some rows hold more than one fault and so fix the order of the checks. UnknownTopKey has no
// length either, yet the unknown key is what gets reported. MissingLength, ZeroLength and
// LoopAsNumber have an empty curve list too, yet the message is about the length or the loop.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadClipFile,
    testing::Values(
        BadClip{"MissingFile", "", "{file}: there is no such file"},
        BadClip{"MalformedJson", "{\"length\": 1,\n \"curves\": [}",
                "{file}: malformed JSON at line 2..."},
        BadClip{"NotAnObject", "[1, 2]",
                R"({file}: expected a clip {"length": seconds, "curves": [...]}, got [1,2])"},
        BadClip{"UnknownTopKey", R"({"lenght": 1, "curves": []})",
                "{file}: lenght: unknown key (expected one of length, loop, curves)"},
        BadClip{"MissingLength", R"({"curves": []})",
                "{file}: length: missing, expected a number of seconds above 0"},
        BadClip{"ZeroLength", R"({"length": 0, "curves": []})",
                "{file}: length: expected a number of seconds above 0, got 0"},
        BadClip{"LengthAsText", R"({"length": "0.3", "curves": []})",
                R"({file}: length: expected a number of seconds above 0, got "0.3")"},
        BadClip{"LoopAsNumber", R"({"length": 1, "loop": 1, "curves": []})",
                "{file}: loop: expected true or false, got 1"},
        BadClip{"NoCurves", R"({"length": 1, "curves": []})",
                "{file}: curves: expected a list of at least one curve, got []"},
        BadClip{"UnknownProperty", Curve(R"("property": "localRotation", )" + Keys),
                R"({file}: curves[0].property: expected one of localPosition, localScale, )"
                R"(localEulerAngles, got "localRotation")"},
        BadClip{"MissingProperty", Curve(Keys),
                "{file}: curves[0].property: missing, expected one of localPosition, localScale, "
                "localEulerAngles"},
        BadClip{"PropertyTwice",
                R"({"length": 1, "curves": [{"property": "localScale", )" + Keys +
                    R"(}, {"property": "localScale", )" + Keys + "}]}",
                "{file}: curves[1].property: localScale is animated by curves[0] already"},
        BadClip{"UnknownCurveKey",
                Curve(R"("property": "localScale", "interpolaton": "smooth", )" + Keys),
                "{file}: curves[0].interpolaton: unknown key (expected one of property, "
                "interpolation, keys)"},
        BadClip{"UnknownInterpolation",
                Curve(R"("property": "localScale", "interpolation": "cubic", )" + Keys),
                R"({file}: curves[0].interpolation: expected one of linear, smooth, got "cubic")"},
        BadClip{
            "NoKeys", Curve(R"("property": "localScale", "keys": [])"),
            "{file}: curves[0].keys: expected a list of at least one [time, [x, y, z]], got []"},
        BadClip{"KeyValueOfTwo",
                Curve(R"("property": "localScale", "keys": [[0, [1, 1, 1]], [1, [2, 2]]])"),
                "{file}: curves[0].keys[1]: expected [time, [x, y, z]] of numbers, got [1,[2,2]]"},
        BadClip{"KeyTimeAsText", Curve(R"("property": "localScale", "keys": [["0", [1, 1, 1]]])"),
                R"({file}: curves[0].keys[0]: expected [time, [x, y, z]] of numbers, )"
                R"(got ["0",[1,1,1]])"},
        BadClip{
            "KeysOutOfOrder",
            Curve(R"("property": "localScale", )"
                  R"("keys": [[0, [1, 1, 1]], [0.5, [2, 2, 2]], [0.25, [1, 1, 1]]])"),
            "{file}: curves[0].keys[2]: expected a time after the previous key's 0.5, got 0.25"},
        BadClip{"TwoKeysAtOneTime",
                Curve(R"("property": "localScale", "keys": [[0, [1, 1, 1]], [0, [2, 2, 2]]])"),
                "{file}: curves[0].keys[1]: expected a time after the previous key's 0, got 0"},
        BadClip{
            "KeyBeyondTheLength",
            Curve(R"("property": "localScale", "keys": [[0, [1, 1, 1]], [1.5, [2, 2, 2]]])"),
            "{file}: curves[0].keys[1]: expected a time from 0 to the clip's length 1, got 1.5"},
        BadClip{
            "KeyBeforeZero", Curve(R"("property": "localScale", "keys": [[-0.1, [1, 1, 1]]])"),
            "{file}: curves[0].keys[0]: expected a time from 0 to the clip's length 1, got -0.1"}),
    [](const testing::TestParamInfo<BadClip>& info) { return info.param.name; });

// The clips the game ships, read from its own content.
class ShippedClips : public testing::Test {
  protected:
    // A fatal failure here keeps the test body from running, so Load can rely on an open database.
    void SetUp() override {
        std::string error;
        database_ = testing_support::ValueOr(AssetDatabase::Open(CAKERUN_CONTENT_DIR), error);
        ASSERT_NE(database_, nullptr) << error;
    }
    // Records the loader's message as a failure and returns null, so each test asserts on the
    // pointer before using it.
    std::shared_ptr<const AnimationClip> Load(const std::string& path) {
        AnimationClip::Loaded clip = AnimationClip::Load(*database_, path);
        EXPECT_TRUE(clip) << clip.error();
        return clip ? *clip : nullptr;
    }

    Engine engine_;
    std::unique_ptr<AssetDatabase> database_;
};

// The object must start and end at its normal size, or playing the clip would leave it visibly
// scaled. The length may be anything from 0.2 to 0.35 seconds.
TEST_F(ShippedClips, ScaleShrinkDipsSoftlyAndComesBackWithinAThirdOfASecond) {
    const auto clip = Load("Animations/ScaleShrink");
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->loop);
    EXPECT_GE(clip->length, 0.2f);
    EXPECT_LE(clip->length, 0.35f);
    ASSERT_EQ(clip->curves.size(), 1u);
    const AnimationCurve& scale = clip->curves[0];
    EXPECT_EQ(scale.property, AnimatedProperty::LocalScale);
    EXPECT_EQ(scale.interpolation, Interpolation::Smooth);
    ExpectNear(scale.Evaluate(0.0f), {1, 1, 1});
    ExpectNear(scale.Evaluate(clip->length), {1, 1, 1});
    // The dip is judged halfway through: at least five percent, so that it can be seen, but never
    // down to half size.
    const Vector3 middle = scale.Evaluate(clip->length / 2.0f);
    EXPECT_LT(middle.x, 0.95f);
    EXPECT_GT(middle.x, 0.5f);
}

TEST_F(ShippedClips, HammerSwingsAboutZAndLoopsSeamlessly) {
    const auto clip = Load("Animations/HammerSwing");
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->loop);
    ASSERT_EQ(clip->curves.size(), 1u);
    const AnimationCurve& angles = clip->curves[0];
    EXPECT_EQ(angles.property, AnimatedProperty::LocalEulerAngles);
    ExpectNear(angles.Evaluate(0.0f), angles.Evaluate(clip->length));
    // One flag for each side. The swing has to pass 20 degrees both ways, so a hammer that rocks
    // to one side only fails.
    bool swingsBothWays[2] = {false, false};
    // Takes 21 samples, from the first moment to the last inclusive, since i / 20 runs from 0 to
    // 1.
    for (int i = 0; i <= 20; ++i) {
        const Vector3 v = angles.Evaluate(clip->length * static_cast<float>(i) / 20.0f);
        EXPECT_EQ(v.x, 0.0f);
        EXPECT_EQ(v.y, 0.0f);
        swingsBothWays[0] = swingsBothWays[0] || v.z > 20.0f;
        swingsBothWays[1] = swingsBothWays[1] || v.z < -20.0f;
    }
    EXPECT_TRUE(swingsBothWays[0] && swingsBothWays[1]);
}

TEST_F(ShippedClips, SpinYTurnsOnceAboutYAtAnEvenPace) {
    const auto clip = Load("Animations/SpinY");
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->loop);
    ASSERT_EQ(clip->curves.size(), 1u);
    const AnimationCurve& angles = clip->curves[0];
    EXPECT_EQ(angles.property, AnimatedProperty::LocalEulerAngles);
    EXPECT_EQ(angles.interpolation, Interpolation::Linear);
    // Compares the angles as numbers, because as rotations a full turn and no turn are the same.
    // Only the difference counts, so the clip may start at any angle.
    ExpectNear(angles.Evaluate(clip->length) - angles.Evaluate(0.0f), {0, 360, 0});
    // The tolerance is wider here because floats near 90 are about 7.6e-6 apart, which leaves the
    // default 1e-5 almost no room for rounding.
    ExpectNear(angles.Evaluate(clip->length / 4.0f) - angles.Evaluate(0.0f), {0, 90, 0}, 1e-3f);
}

}  // namespace
}  // namespace engine::anim_test
