#include "engine/reflect/object_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace engine {
namespace {

using Reader = ObjectReader<nlohmann::json>;

// One read of the object {"n": …} (or of a key it lacks) and what it leaves: the value read, or
// the message, worded as a mesh words its faults (with a required key's, which a mesh has not).
struct ObjectReadCase {
    const char* name;
    const char* object;
    std::function<bool(Reader&, double&)> read;
    double value;
    std::string error;
};

void PrintTo(const ObjectReadCase& c, std::ostream* os) {
    *os << c.name;
}

class ObjectReaderReadTest : public ::testing::TestWithParam<ObjectReadCase> {};

TEST_P(ObjectReaderReadTest, TakesWhatFitsLeavesAMissingKeyAloneAndNamesAFault) {
    const ObjectReadCase c = GetParam();
    const nlohmann::json object = nlohmann::json::parse(c.object);
    std::string error;
    Reader::Wording wording = Reader::QuotingKeys("Box: ");
    wording.missing = [](const std::string& key, const std::string& expected) {
        return "Box: '" + key + "' is missing: give " + expected;
    };
    Reader reader(object, wording, error);
    double value = -7.0;
    EXPECT_EQ(c.read(reader, value), c.error.empty());
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(value, c.value);
}

const NumberRange kPositiveRange{0.0, 3.4e38, true};

bool ReadPositive(Reader& r, double& out) {
    return r.Number("n", kPositiveRange, "a positive number", out);
}

bool ReadSmallInteger(Reader& r, double& out) {
    return r.Integer("n", -2, 300, out);
}

bool ReadWord(Reader& r, double& out) {
    int index = -7;
    const bool read = r.Choice("n", {"sine", "saw"}, "one of sine, saw", index);
    out = index;
    return read;
}

bool ReadRequired(Reader& r, double& out) {
    return r.Number("m", kPositiveRange, "a positive number", out, true);
}

INSTANTIATE_TEST_SUITE_P(
    Reads, ObjectReaderReadTest,
    ::testing::Values(ObjectReadCase{"Number", R"({"n": 2.5})", ReadPositive, 2.5, ""},
                      ObjectReadCase{"NumberMissing", R"({})", ReadPositive, -7.0, ""},
                      ObjectReadCase{"NumberAtTheRefusedLowEnd", R"({"n": 0})", ReadPositive, -7.0,
                                     "Box: 'n' must be a positive number, got 0"},
                      ObjectReadCase{"NumberBeyondAFloat", R"({"n": 1e308})", ReadPositive, -7.0,
                                     "Box: 'n' must be a positive number, got 1e+308"},
                      ObjectReadCase{"NumberAsText", R"({"n": "2"})", ReadPositive, -7.0,
                                     "Box: 'n' must be a positive number, got \"2\""},
                      ObjectReadCase{"Integer", R"({"n": 300})", ReadSmallInteger, 300.0, ""},
                      ObjectReadCase{"NegativeInteger", R"({"n": -2})", ReadSmallInteger, -2.0, ""},
                      ObjectReadCase{"IntegerAboveTheRange", R"({"n": 301})", ReadSmallInteger,
                                     -7.0, "Box: 'n' must be an integer from -2 to 300, got 301"},
                      ObjectReadCase{
                          "IntegerBeyondSigned", R"({"n": 18446744073709551615})", ReadSmallInteger,
                          -7.0,
                          "Box: 'n' must be an integer from -2 to 300, got 18446744073709551615"},
                      ObjectReadCase{"IntegerWithAFraction", R"({"n": 2.5})", ReadSmallInteger,
                                     -7.0, "Box: 'n' must be an integer from -2 to 300, got 2.5"},
                      ObjectReadCase{"Choice", R"({"n": "saw"})", ReadWord, 1.0, ""},
                      ObjectReadCase{"ChoiceUnknown", R"({"n": "square"})", ReadWord, -7.0,
                                     "Box: 'n' must be one of sine, saw, got \"square\""},
                      ObjectReadCase{"RequiredMissing", R"({})", ReadRequired, -7.0,
                                     "Box: 'm' is missing: give a positive number"}),
    [](const auto& info) { return std::string(info.param.name); });

// Keys asked for, read or allowed are known; the first other one in the object is named, with
// the known ones in the order of their names.
TEST(ObjectReaderTest, RefusesTheFirstKeyNothingAskedFor) {
    const struct {
        const char* object;
        std::string error;
    } cases[] = {
        {R"({"shape": "Box", "size": 2})", ""},
        {R"({"shape": "Box", "sizes": 2, "tint": 1})",
         "Box: unknown key 'sizes' (allowed: radius, shape, size)"},
        {R"({"radius": 1, "zz": 0})", "Box: unknown key 'zz' (allowed: radius, shape, size)"},
    };
    for (const auto& c : cases) {
        const nlohmann::json object = nlohmann::json::parse(c.object);
        std::string error;
        Reader reader(object, Reader::QuotingKeys("Box: "), error);
        reader.Allow({"shape"});
        reader.Find("size");
        double radius = 0.0;
        ASSERT_TRUE(reader.Number("radius", {0.0, 10.0}, "a radius", radius));
        EXPECT_EQ(reader.NoOtherKeys(), c.error.empty()) << c.object;
        EXPECT_EQ(error, c.error) << c.object;
    }
}

TEST(ObjectReaderTest, NamingTheFileWordsAFaultByItsPlace) {
    const nlohmann::json object = nlohmann::json::parse(R"({"loop": 1})");
    std::string error;
    Reader reader(object, Reader::NamingFile("Anims/Spin.json", "curves[2]"), error);
    bool loop = false;
    EXPECT_FALSE(reader.Boolean("loop", "true or false", loop));
    EXPECT_EQ(error, "Anims/Spin.json: curves[2].loop: expected true or false, got 1");
    EXPECT_FALSE(reader.Missing("keys", "a list of keys"));
    EXPECT_EQ(error, "Anims/Spin.json: curves[2].keys: missing, expected a list of keys");
}

TEST(ObjectReaderTest, ReadsValuesAsTheFieldCodecsDo) {
    Color colour;
    EXPECT_TRUE(Reader::ReadValue(nlohmann::json("#ff000080"), colour));
    EXPECT_EQ(colour, (Color{1.0f, 0.0f, 0.0f, 128.0f / 255.0f}));
    EXPECT_FALSE(Reader::ReadValue(nlohmann::json::array({2, 0, 0}), colour));
    Vector3 vector;
    EXPECT_TRUE(Reader::ReadValue(nlohmann::json::array({1, 2, 3}), vector));
    EXPECT_EQ(vector, Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_FALSE(Reader::ReadValue(nlohmann::json::array({1, 2, 1e39}), vector));
}

}  // namespace
}  // namespace engine
