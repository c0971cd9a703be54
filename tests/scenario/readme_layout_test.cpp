#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

// The README's layout is the tree's: every folder of the game's parts has its one line there.
namespace {

namespace fs = std::filesystem;

TEST(ReadmeLayoutTest, ListsEveryFolderOfTheGamesPartsOnce) {
    std::ifstream readme(fs::path(CAKERUN_SOURCE_DIR) / "README.md");
    std::map<std::string, int> lines;
    for (std::string line; std::getline(readme, line);) {
        if (const std::size_t space = line.find(' '); space != std::string::npos) {
            ++lines[line.substr(0, space)];
        }
    }
    int folders = 0;
    for (const char* part : {"app", "engine", "game", "content", "tools"}) {
        EXPECT_EQ(lines[std::string(part) + "/"], 1) << part;
        for (const fs::directory_entry& entry :
             fs::directory_iterator(fs::path(CAKERUN_SOURCE_DIR) / part)) {
            if (entry.is_directory()) {
                const std::string folder =
                    std::string(part) + "/" + entry.path().filename().string() + "/";
                EXPECT_EQ(lines[folder], 1) << folder << " in README.md's layout";
                ++folders;
            }
        }
    }
    EXPECT_GT(folders, 30);
}

}  // namespace
