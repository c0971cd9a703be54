#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/cakerun_child.h"
#include "support/file_bytes.h"
#include "support/level_drags.h"
#include "support/temp_folder.h"

// The first level played headless from its start panel through the score tower to the end-level
// panel: the same seed and input give the same game to the last byte of its dump, and another
// seed or another drag give another game.
namespace {

constexpr long long FramesToThePanel = 4000;

// FNV-1a: a mismatch then reads as two numbers rather than two dumps of a whole level.
std::uint64_t Hash(const std::string& bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char byte : bytes) {
        hash = (hash ^ byte) * 1099511628211ull;
    }
    return hash;
}

struct Played {
    std::uint64_t hash = 0;
    std::string status;
    bool endPanel = false;
};

class DeterminismTest : public ::testing::Test {
  protected:
    // One run on a fresh data folder of its own.
    Played Play(std::uint64_t seed, const std::string& drag) {
        const std::string run = "run" + std::to_string(++runs_);
        const std::string input = folder_.Write(run + "/drag.txt", drag);
        const std::string dump = folder_.File(run + "/dump.json");
        const testing_support::ChildRun r = testing_support::RunCakerun(
            "--headless --level Scenes/Level9 --tap-start --frames " +
                std::to_string(FramesToThePanel) + " --seed " + std::to_string(seed) +
                " --input '" + input + "' --data-dir '" + folder_.File(run + "/data") +
                "' --dump '" + dump + "'",
            folder_.Path(), "SDL_AUDIODRIVER=dummy");
        EXPECT_EQ(r.exitCode, 0) << r.err;
        const std::string bytes = testing_support::ReadFileBytes(dump);
        return {Hash(bytes), r.out, bytes.find("\"name\": \"EndLevelPopup\"") != std::string::npos};
    }

    testing_support::TempFolder folder_;
    int runs_ = 0;
};

TEST_F(DeterminismTest, TheSameSeedAndInputPlayTheSameLevelAndAnotherOfEitherDoesNot) {
    const std::string drag = testing_support::Collecting;
    const Played first = Play(1, drag);
    ASSERT_TRUE(first.endPanel) << "the run reaches the end-level panel: " << first.status;
    // A run that earned nothing would hash the same whatever it met on the way.
    EXPECT_EQ(first.status.find("income 0,"), std::string::npos) << first.status;
    const Played again = Play(1, drag);
    EXPECT_EQ(again.hash, first.hash);

    const Played otherSeed = Play(2, drag);
    EXPECT_TRUE(otherSeed.endPanel);
    EXPECT_NE(otherSeed.hash, first.hash) << "the seed draws the scatter and the dressing";
    // The first drag a pixel shorter: the hand runs a twentieth of a unit further right.
    std::string nudged = drag;
    for (const char* line : {"131 move 210 300", "132 release 210 300"}) {
        const std::string from = line;
        ASSERT_NE(nudged.find(from), std::string::npos) << from;
        std::string to = from;
        to.replace(to.find("210"), 3, "211");
        nudged.replace(nudged.find(from), from.size(), to);
    }
    const Played otherDrag = Play(1, nudged);
    EXPECT_TRUE(otherDrag.endPanel);
    EXPECT_NE(otherDrag.hash, first.hash);
}

}  // namespace
