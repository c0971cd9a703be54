/*
 * Checks the static function that turns an amount into short display text, using a table in which
 * each row becomes its own named test. Amounts below a thousand, negatives included, are written
 * whole; thousands and millions get K and M with at most two decimals, and larger amounts keep all
 * their digits. The band follows from the amount before rounding: 999.5 becomes 1000 without a K,
 * and 999999 becomes 1000K, not 1M.
 */
#include "game/ui/ui_manager.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using game::UIManager;

struct DisplayCase {
    // GoogleTest uses this as the test's name, so it must be unique in the table and hold no
    // spaces or punctuation.
    const char* name;
    // A double, because the table needs halves as well as amounts beyond the range of int.
    double amount;
    const char* text;
};

void PrintTo(const DisplayCase& c, std::ostream* os) {
    *os << c.name;
}

class NumberToDisplayTextTest : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(NumberToDisplayTextTest, AbbreviatesByThousandMillionAndAbove) {
    EXPECT_EQ(UIManager::NumberToDisplayText(GetParam().amount), GetParam().text)
        << "amount " << GetParam().amount;
}

// The rows ending in 5 catch binary rounding. 1005 / 1000 is stored as slightly less than 1.005,
// so printing it directly with two decimals would give 1.00, while the table wants 1.01K. 251005
// is another such half, and 1004 shows that less than a half still rounds down to 1K.
INSTANTIATE_TEST_SUITE_P(
    Amounts, NumberToDisplayTextTest,
    ::testing::Values(
        // Below a thousand: whole numbers, rounded half away from zero.
        DisplayCase{"Zero", 0, "0"}, DisplayCase{"Seven", 7, "7"},
        DisplayCase{"HalfRoundsUp", 0.5, "1"}, DisplayCase{"TwoAndAHalfRoundsUp", 2.5, "3"},
        DisplayCase{"JustBelowAHalf", 2.49, "2"}, DisplayCase{"LargestPlain", 999, "999"},
        DisplayCase{"JustUnderTheHalfBelowAThousand", 999.4, "999"},
        DisplayCase{"HalfBelowAThousand", 999.5, "1000"},
        DisplayCase{"RoundsToAThousandWithoutK", 999.6, "1000"},
        DisplayCase{"NegativeIsWrittenWhole", -1500, "-1500"},
        DisplayCase{"NegativeHalfRoundsAwayFromZero", -2.5, "-3"},
        DisplayCase{"LargeNegative", -2500000, "-2500000"},
        // Thousands, at most two decimals, no trailing zeros.
        DisplayCase{"OneThousand", 1000, "1K"}, DisplayCase{"OneThousandAndOne", 1001, "1K"},
        DisplayCase{"OneThousandAndFour", 1004, "1K"},
        DisplayCase{"OneThousandAndFiveIsAHalfAndRoundsUp", 1005, "1.01K"},
        DisplayCase{"OneThousandAndTen", 1010, "1.01K"},
        DisplayCase{"OneTwoThreeFour", 1234, "1.23K"},
        DisplayCase{"OneTwoThreeFive", 1235, "1.24K"},
        DisplayCase{"OneAndAHalfThousand", 1500, "1.5K"},
        DisplayCase{"ExactEighthOfAThousand", 1125, "1.13K"},
        DisplayCase{"TwelveThreeFourFive", 12345, "12.35K"},
        DisplayCase{"TwoHundredFiftyOneThousandAndFive", 251005, "251.01K"},
        DisplayCase{"JustUnderTheRoundUp", 999994, "999.99K"},
        DisplayCase{"HalfBelowAMillion", 999995, "1000K"},
        DisplayCase{"LargestThousands", 999999, "1000K"},
        // Millions.
        DisplayCase{"OneMillion", 1000000, "1M"},
        DisplayCase{"OneMillionFiveThousand", 1005000, "1.01M"},
        DisplayCase{"TwoAndAHalfMillion", 2500000, "2.5M"},
        DisplayCase{"OneTwoThreeFourFiveSixSeven", 1234567, "1.23M"},
        DisplayCase{"LargestMillions", 999999999, "1000M"},
        // A billion and more: every digit, the decimals kept.
        DisplayCase{"OneBillion", 1000000000, "1000000000Zil"},
        DisplayCase{"LargestCoinCount", 2147483647, "2147483647Zil"},
        DisplayCase{"BillionAndAHalf", 1000000000.5, "1000000000.5Zil"},
        DisplayCase{"BillionAndAnEighth", 1000000000.125, "1000000000.13Zil"},
        DisplayCase{"BeyondTheIntRange", 1e15, "1000000000000000Zil"}),
    [](const ::testing::TestParamInfo<DisplayCase>& info) { return std::string(info.param.name); });

}  // namespace
