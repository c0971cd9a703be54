#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <sys/wait.h>

#include "support/file_bytes.h"
#include "support/temp_folder.h"

// ./dev's usage is the list of what it can do: an unknown command says so and shows it.
namespace {

struct DevRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

DevRun RunDev(const std::string& args) {
    const testing_support::TempFolder folder;
    const std::string out = folder.File("out.txt");
    const std::string err = folder.File("err.txt");
    const std::string command =
        "'" CAKERUN_SOURCE_DIR "/dev' " + args + " > '" + out + "' 2> '" + err + "'";
    const int status = std::system(command.c_str());
    DevRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = testing_support::ReadFileBytes(out);
    run.err = testing_support::ReadFileBytes(err);
    return run;
}

// The commands the script's dispatch knows: the words of its `case "$cmd"` branches.
std::set<std::string> DispatchedCommands() {
    std::ifstream file(CAKERUN_SOURCE_DIR "/dev");
    std::stringstream text;
    text << file.rdbuf();
    const std::string script = text.str();
    const std::size_t from = script.find("case \"$cmd\" in");
    EXPECT_NE(from, std::string::npos);
    std::istringstream lines(script.substr(from));
    const std::regex branch(R"(^  ([a-z][a-z-]*)( \| [^)]*)?\))");
    std::set<std::string> commands;
    for (std::string line; std::getline(lines, line) && line != "esac";) {
        std::smatch match;
        if (std::regex_search(line, match, branch)) {
            commands.insert(match[1]);
        }
    }
    return commands;
}

TEST(DevScriptTest, AnUnknownCommandSaysSoThenShowsTheUsageAndExitsTwo) {
    const DevRun run = RunDev("bulid");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("dev: unknown command \"bulid\"\n")) << run.err;
    EXPECT_NE(run.err.find("  ./dev run [game options]"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("set -euo"), std::string::npos) << "the usage runs into the code";
}

TEST(DevScriptTest, TheUsageListsEveryCommandTheScriptHas) {
    const DevRun help = RunDev("help");
    ASSERT_EQ(help.exitCode, 0) << help.err;
    const std::set<std::string> commands = DispatchedCommands();
    ASSERT_GE(commands.size(), 14u);
    for (const std::string& command : commands) {
        EXPECT_NE(help.out.find("  ./dev " + command + " "), std::string::npos)
            << "./dev help leaves out " << command << ":\n"
            << help.out;
    }
}

}  // namespace
