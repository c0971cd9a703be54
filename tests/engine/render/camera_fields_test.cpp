/*
 * Feeds JSON values to the reflected fields of a Camera and checks both outcomes of a read. Each
 * row of the table becomes one test, which looks the field up by name, reads the value into a
 * fresh component and writes the field back out. An accepted value must come back unchanged; a
 * refused one must report what was expected and leave the field as it stood.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/reflect/load_context.h"
#include "engine/render/camera.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

struct FieldCase {
    const char* name;
    const char* field;
    const char* value;
    // What the field expected, or "" when the value reads and writes back as it was given.
    std::string expected;
};

// Shared by the rows refused for their range; rows refused for their shape or number type expect
// another message.
const std::string SizeRange = "a width and a height from 1 to 4096 pixels";

const std::vector<FieldCase> FieldCases = {
    {"Mask", "cullingMask", "256", ""},
    {"MaskOfEveryLayer", "cullingMask", "-1", ""},
    {"MaskFromAFraction", "cullingMask", "1.5", "an integer"},
    {"TargetTexture", "targetTexture", R"("ShopPreview")", ""},
    {"TargetSize", "targetSize", "[256, 128]", ""},
    {"TargetSizeAtTheCap", "targetSize", "[4096, 4096]", ""},
    {"TargetSizeOfNoWidth", "targetSize", "[0, 512]", SizeRange},
    {"TargetSizeNegative", "targetSize", "[512, -1]", SizeRange},
    {"TargetSizeOverTheCap", "targetSize", "[4097, 512]", SizeRange},
    {"TargetSizeHuge", "targetSize", "[100000000, 100000000]", SizeRange},
    {"TargetSizeOfOneNumber", "targetSize", "512", "a list of 2 integers"},
    {"TargetSizeOfFractions", "targetSize", "[0.5, 512]", "a list of 2 integers"},
};

class CameraFieldTest : public testing_support::EngineTest,
                        public testing::WithParamInterface<FieldCase> {};

TEST_P(CameraFieldTest, ReadsWhatFitsAndNamesWhatWasExpectedOtherwise) {
    const FieldCase& c = GetParam();
    Camera* component = engine().CreateGameObject("Preview")->AddComponent<Camera>();
    const FieldInfo* field = component->Type().FindField(c.field);
    ASSERT_NE(field, nullptr) << c.field;
    LoadContext context(nullptr, nullptr);
    // Taken before the read, so that a refused value can be shown to leave nothing half applied:
    // [512, -1] must not store its valid width.
    const nlohmann::json before = field->write(*component);

    const nlohmann::json value = nlohmann::json::parse(c.value);
    EXPECT_EQ(field->read(*component, value, context).error(), c.expected);
    EXPECT_EQ(field->write(*component), c.expected.empty() ? value : before);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraFieldTest, testing::ValuesIn(FieldCases),
                         [](const testing::TestParamInfo<FieldCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace engine
