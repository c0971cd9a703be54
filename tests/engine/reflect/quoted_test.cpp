/*
 * Checks how outside text is quoted for display, including control bytes, overlong text and UTF-8.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/reflect/json_excerpt.h"

namespace engine {
namespace {

TEST(QuotedTest, OutsideTextIsQuotedShortWithControlBytesWrittenOut) {
    // The limit of 80 leaves out the quotes: 80 letters stay whole, 81 become 77 and three dots.
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"Scenes/Level", "'Scenes/Level'"},
        {"", "''"},
        {"a\tb\x1b[2J\x7f", "'a\\x09b\\x1b[2J\\x7f'"},
        {std::string(81, 'y'), "'" + std::string(77, 'y') + "...'"},
        {std::string(80, 'y'), "'" + std::string(80, 'y') + "'"},
        {"caf\xc3\xa9", "'caf\xc3\xa9'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Quoted(c.text), c.shown) << c.text;
    }
}

}  // namespace
}  // namespace engine
