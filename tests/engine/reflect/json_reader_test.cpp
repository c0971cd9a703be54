#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/reflect/json_excerpt.h"
#include "engine/reflect/json_reader.h"

namespace engine {
namespace {

// Repeats the opening text depth times, then the closing text as often: "[", "0", "]" and 2 give
// [[0]]. At depth 0 only the inner text is left.
std::string Nested(const std::string& open, const std::string& inner, const std::string& close,
                   int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += open;
    }
    text += inner;
    for (int i = 0; i < depth; ++i) {
        text += close;
    }
    return text;
}

struct ReadCase {
    std::string name;
    std::string text;
    // "" when the text must read.
    std::string error;
};

const std::vector<ReadCase> ReadCases = {
    {"ObjectsAtTheLimit", Nested(R"({"a": )", "0", "}", JsonReader::MaxObjectDepth), ""},
    {"ObjectsPastTheLimit", Nested(R"({"a": )", "0", "}", JsonReader::MaxObjectDepth + 1),
     "f.json: objects nest deeper than 64 levels"},
    {"ListsAtTheLimit", Nested("[", "0", "]", JsonReader::MaxValueDepth), ""},
    {"ListsPastTheLimit", Nested("[", "0", "]", JsonReader::MaxValueDepth + 1),
     "f.json: lists nest deeper than 16 levels"},
    // An object starts the count of lists anew: a hierarchy alternates the two.
    {"ListsCountedWithinTheirObject",
     Nested(R"({"a": )", Nested("[", R"({"a": )" + Nested("[", "0", "]", 16) + "}", "]", 16), "}",
            1),
     ""},
    {"Overflow", "{\n  \"a\": 1e400}",
     "f.json: malformed JSON at line 2, column 12: number overflow "
     "parsing '1e400'"},
    {"Syntax", "{\"a\" 1}",
     "f.json: malformed JSON at line 1, column 6: syntax error while "
     "parsing object separator - unexpected number literal; expected ':'"},
    {"Empty", "",
     "f.json: malformed JSON at line 1, column 1: syntax error while parsing value "
     "- unexpected end of input; expected '[', '{', or a literal"},
};

class JsonReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(JsonReadTest, ReadsWithinLimitsAndNamesTheFileOtherwise) {
    const Result<nlohmann::ordered_json> read = JsonReader::Parse(GetParam().text, "f.json");
    // A successful read has an empty error, so one comparison serves good and bad texts alike.
    EXPECT_EQ(read.error(), GetParam().error);
    EXPECT_EQ(read.ok(), GetParam().error.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, JsonReadTest, ::testing::ValuesIn(ReadCases),
                         [](const auto& info) { return info.param.name; });

TEST(JsonExcerptTest, ShortValuesWholeLongOnesCutAndBadTextReplaced) {
    EXPECT_EQ(Shown(nlohmann::json({1, 2})), "[1,2]");
    const std::string longText = Shown(nlohmann::json(std::string(1000, 'x')));
    // The 80 characters include the three dots, so the six from index 74 on are three x and the
    // dots.
    EXPECT_EQ(longText.size(), 80u);
    EXPECT_EQ(longText.substr(74), "xxx...");
    // The byte ff never occurs in UTF-8 and becomes the replacement character, ef bf bd.
    EXPECT_EQ(Shown(nlohmann::json(std::string("a\xff"))), "\"a\xef\xbf\xbd\"");
}

}  // namespace
}  // namespace engine
