#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>

#include "support/file_bytes.h"

namespace testing_support {

struct ChildRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the built game (scenario tests only: CAKERUN_EXE names it) with `args`, shell words,
// after `envPrefix`: variables, or a command that is given the game's path as its next word (a
// script run under an X server). The output goes through files in `folder`.
inline ChildRun RunCakerun(const std::string& args, const std::filesystem::path& folder,
                           const std::string& envPrefix = "") {
    const std::filesystem::path out = folder / "stdout.txt";
    const std::filesystem::path err = folder / "stderr.txt";
    const std::string command = envPrefix + " '" CAKERUN_EXE "' " + args + " > '" + out.string() +
                                "' 2> '" + err.string() + "'";
    const int status = std::system(command.c_str());
    ChildRun result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadFileBytes(out.string());
    result.err = ReadFileBytes(err.string());
    return result;
}

}  // namespace testing_support
