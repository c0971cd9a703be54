#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "support/cakerun_child.h"
#include "support/temp_folder.h"

// What the player reads about the command line: the options --help prints are the ones the
// README's table explains, and a mistyped command line says what was wrong without burying it.
namespace {

using testing_support::ChildRun;

std::string SourceFile(const std::string& name) {
    std::ifstream file(std::filesystem::path(CAKERUN_SOURCE_DIR) / name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Every option a line of `text` begins with, after the indent `lead` matches.
std::set<std::string> OptionsAtLineStarts(const std::string& text, const std::string& lead) {
    const std::regex line("^" + lead + "(-{1,2}[a-z][a-z-]*)");
    std::set<std::string> options;
    std::istringstream lines(text);
    for (std::string got; std::getline(lines, got);) {
        std::smatch match;
        if (std::regex_search(got, match, line)) {
            options.insert(match[1]);
        }
    }
    return options;
}

TEST(HelpTextTest, TheReadmesOptionTableListsEveryOptionHelpPrintsAndNoOther) {
    const testing_support::TempFolder folder;
    const ChildRun help = testing_support::RunCakerun("--help", folder.Path());
    ASSERT_EQ(help.exitCode, 0) << help.err;
    const std::set<std::string> printed = OptionsAtLineStarts(help.out, " +");
    // The README's table rows: | `--option VALUE` | meaning |
    const std::set<std::string> explained = OptionsAtLineStarts(SourceFile("README.md"), "\\| `");
    ASSERT_GE(printed.size(), 20u) << help.out;
    std::set<std::string> unexplained;
    std::ranges::set_difference(printed, explained,
                                std::inserter(unexplained, unexplained.begin()));
    EXPECT_TRUE(unexplained.empty())
        << "not in README.md's option table: " << ::testing::PrintToString(unexplained);
    std::set<std::string> unknown;
    std::ranges::set_difference(explained, printed, std::inserter(unknown, unknown.begin()));
    EXPECT_TRUE(unknown.empty()) << "in README.md's table but not in --help: "
                                 << ::testing::PrintToString(unknown);
}

struct MistypeCase {
    const char* name;
    const char* args;
    const char* error;  // the one line, after "cakerun: "
};

class MistypedCommandLineTest : public ::testing::TestWithParam<MistypeCase> {};

TEST_P(MistypedCommandLineTest, SaysWhatIsWrongInOneLineThenPointsToHelp) {
    const MistypeCase& c = GetParam();
    const testing_support::TempFolder folder;
    const ChildRun run = testing_support::RunCakerun(c.args, folder.Path());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, std::string("cakerun: ") + c.error + "\nsee --help for the options\n");
    EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Options, MistypedCommandLineTest,
    ::testing::Values(MistypeCase{"MisspeltOption", "--levle x", "unknown option '--levle'"},
                      MistypeCase{"StrayWord", "--headless level1", "unknown option 'level1'"},
                      MistypeCase{"MissingValue", "--headless --frames", "--frames needs a value"},
                      MistypeCase{"BadValue", "--seed -3",
                                  "--seed expects a non-negative whole number, got '-3'"}),
    [](const ::testing::TestParamInfo<MistypeCase>& info) { return std::string(info.param.name); });

}  // namespace
