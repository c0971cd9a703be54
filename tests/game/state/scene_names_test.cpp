#include "game/state/scene_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct NamesCase {
    const char* name;
    std::vector<std::string> names;
    std::string listed;
};

class CompactNamesTest : public ::testing::TestWithParam<NamesCase> {};

TEST_P(CompactNamesTest, FoldsRunsOfThreeOrMoreNumberedNames) {
    EXPECT_EQ(game::CompactNames(GetParam().names), GetParam().listed);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, CompactNamesTest,
    ::testing::Values(
        NamesCase{"Nothing", {}, ""}, NamesCase{"One", {"Scenes/Level1"}, "Scenes/Level1"},
        NamesCase{"TwoStayApart", {"L1", "L2"}, "L1, L2"},
        NamesCase{"ThreeFold", {"L1", "L2", "L3"}, "L1 \u2026 L3"},
        NamesCase{"RunThenOthers",
                  {"Scenes/Level1", "Scenes/Level2", "Scenes/Level3", "Scenes/Level4",
                   "Scenes/TestLevel"},
                  "Scenes/Level1 \u2026 Scenes/Level4, Scenes/TestLevel"},
        NamesCase{
            "AGapEndsARun", {"L1", "L2", "L3", "L5", "L6", "L7"}, "L1 \u2026 L3, L5 \u2026 L7"},
        NamesCase{"AnotherStemEndsARun", {"A1", "A2", "B3", "B4", "B5"}, "A1, A2, B3 \u2026 B5"},
        NamesCase{"CountingDownIsNoRun", {"L3", "L2", "L1"}, "L3, L2, L1"},
        NamesCase{"LeadingZerosAreNoNumber", {"L09", "L10", "L11"}, "L09, L10, L11"},
        NamesCase{"TensFollowNines", {"L8", "L9", "L10"}, "L8 \u2026 L10"},
        NamesCase{"NamesWithoutNumbers", {"Startup", "Store"}, "Startup, Store"}),
    [](const ::testing::TestParamInfo<NamesCase>& info) { return std::string(info.param.name); });

}  // namespace
