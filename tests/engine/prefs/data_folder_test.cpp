/*
 * Checks how the user data folder is chosen from an explicit override, XDG_DATA_HOME and HOME, in
 * that order, with a folder in the current directory as the last resort. Each row sets or unsets
 * both variables through ScopedEnv, resolves the folder and compares. The variables belong to the
 * whole process, so they are put back when the test ends and no row sees another's values.
 */
#include "engine/platform/data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace engine::platform {
namespace {

// Sets (or, with nullopt, unsets) one environment variable for the scope.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            // Copied before Apply runs, since setenv and unsetenv may invalidate the pointer
            // getenv returned.
            previous_ = old;
        }
        Apply(value);
    }
    // If the variable did not exist before, previous_ is empty and this unsets it again instead of
    // leaving an empty value.
    ~ScopedEnv() { Apply(previous_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    void Apply(const std::optional<std::string>& value) {
        if (value) {
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> previous_;
};

struct FolderCase {
    const char* name;
    std::string overrideDir;
    // nullopt leaves the variable unset and "" sets it to an empty value; the table covers both,
    // and they must resolve alike.
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    // Empty: the cakerun-data folder in the current directory.
    std::string expected;
};

class PrefsDataFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(PrefsDataFolderTest, Resolves) {
    const FolderCase& c = GetParam();
    ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
    ScopedEnv home("HOME", c.home);
    // Worked out when the test runs, so it follows the directory the tests were started in.
    const std::string expected = c.expected.empty()
                                     ? (std::filesystem::current_path() / "cakerun-data").string()
                                     : c.expected;
    EXPECT_EQ(UserDataFolder(c.overrideDir), expected);
}

const FolderCase kFolderCases[] = {
    {"OverrideWins", "/srv/run", "/xdg", "/home/ann", "/srv/run"},
    {"RelativeOverrideKept", "saves", "/xdg", "/home/ann", "saves"},
    {"XdgDataHome", "", "/xdg/data", "/home/ann", "/xdg/data/cakerun"},
    {"EmptyXdgMeansHome", "", "", "/home/ann", "/home/ann/.local/share/cakerun"},
    {"RelativeXdgIsIgnored", "", "data", "/home/ann", "/home/ann/.local/share/cakerun"},
    {"HomeOnly", "", std::nullopt, "/home/ann", "/home/ann/.local/share/cakerun"},
    {"XdgWithoutHome", "", "/xdg", std::nullopt, "/xdg/cakerun"},
    {"NeitherSet", "", std::nullopt, std::nullopt, ""},
    {"EmptyHomeMeansUnset", "", std::nullopt, "", ""},
};

INSTANTIATE_TEST_SUITE_P(Platform, PrefsDataFolderTest, ::testing::ValuesIn(kFolderCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::platform
