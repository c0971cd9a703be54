/*
 * Checks what becomes of the sound library's messages while a device opens and afterwards. Between
 * BeginKeeping and EndKeeping they are held back and folded into one summary; after that each
 * distinct message goes to the log once. The class is used through static calls, so its state
 * outlives a test, and each test starts with BeginKeeping.
 */
#include "engine/platform/audio_library_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

// The library's messages arrive through Receive as ALSA's handler would pass them, so no sound
// card (or lack of one) is needed.
class AudioLibraryMessagesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ =
            Log::SetSink([this](LogLevel, const std::string& line) { lines_.push_back(line); });
    }
    // The sink captures this fixture, so the previous one must be back before the fixture is
    // destroyed.
    void TearDown() override { Log::SetSink(previous_); }

    std::vector<std::string> lines_;
    Log::Sink previous_;
};

TEST_F(AudioLibraryMessagesTest, WhileADeviceOpensMessagesFoldIntoOneSummary) {
    AudioLibraryMessages::BeginKeeping();
    for (int round = 0; round < 3; ++round) {
        AudioLibraryMessages::Receive("ALSA: cannot find card '0'");
        AudioLibraryMessages::Receive("ALSA: error evaluating name");
        AudioLibraryMessages::Receive("ALSA: Evaluate error " + std::to_string(round));
    }
    // Nine messages arrive, five of them distinct. The first two are quoted, and the rest,
    // "Evaluate error 0" to "Evaluate error 2", are only counted: 5 - 2 = 3.
    EXPECT_EQ(AudioLibraryMessages::EndKeeping(),
              "ALSA: cannot find card '0'; ALSA: error evaluating name; and 3 more like them");
    EXPECT_TRUE(lines_.empty()) << "nothing reaches the log line by line while kept";
    EXPECT_EQ(AudioLibraryMessages::EndKeeping(), "") << "a summary is given once";
}

TEST_F(AudioLibraryMessagesTest, AfterOpeningEachDistinctMessageIsLoggedOnce) {
    AudioLibraryMessages::BeginKeeping();
    AudioLibraryMessages::EndKeeping();
    AudioLibraryMessages::Receive("ALSA: underrun occurred");
    AudioLibraryMessages::Receive("ALSA: underrun occurred");
    AudioLibraryMessages::Receive("ALSA: device busy");
    // Three messages came in, and the repeated underrun added no line.
    ASSERT_EQ(lines_.size(), 2u);
    EXPECT_EQ(lines_[0], "sound: ALSA: underrun occurred");
    EXPECT_EQ(lines_[1], "sound: ALSA: device busy");
}

}  // namespace
}  // namespace engine
