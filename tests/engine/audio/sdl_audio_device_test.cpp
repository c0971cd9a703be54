/*
 * Opens the SDL audio device under a driver that does not exist and under SDL's dummy driver,
 * checking its state and how many lines it logs. Each test sets the driver before opening the
 * device. Being declared first, the driver scope ends last, after the device is gone.
 */
#include "engine/platform/sdl_audio_device.h"

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "audio_test_support.h"

namespace engine {
namespace {

using audio_test::LogLines;

// Sets SDL_AUDIODRIVER for the scope: SDL reads it when its audio starts.
class ScopedDriver {
  public:
    explicit ScopedDriver(const char* driver) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) {
            // Copied into a string, because the setenv below may invalidate the text getenv points
            // to.
            previous_ = old;
        }
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~ScopedDriver() {
        if (previous_) {
            setenv("SDL_AUDIODRIVER", previous_->c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
    }

  private:
    // Empty when the variable was not set, so that the destructor removes it and does not leave an
    // empty value.
    std::optional<std::string> previous_;
};

TEST(SdlAudioDeviceTest, WithoutADeviceTheGameRunsSilentAfterOneLine) {
    ScopedDriver driver("no-such-driver");
    Mixer mixer;
    LogLines log;
    SdlAudioDevice device(mixer);
    EXPECT_FALSE(device.Open());
    EXPECT_FALSE(device.IsOpen());
    device.Pause(true);
    device.Close();
    EXPECT_EQ(log.Count(), 1u);
}

TEST(SdlAudioDeviceTest, OpensPausesAndClosesOnTheDummyDriver) {
    ScopedDriver driver("dummy");
    Mixer mixer;
    LogLines log;
    SdlAudioDevice device(mixer);
    if (!device.Open()) {
        GTEST_SKIP() << "this SDL has no dummy audio driver";
    }
    EXPECT_TRUE(device.IsOpen());
    EXPECT_EQ(device.driver(), "dummy");
    EXPECT_TRUE(device.Open()) << "opening again keeps the open device";
    device.Pause(true);
    device.Pause(false);
    device.Close();
    EXPECT_FALSE(device.IsOpen());
    EXPECT_EQ(log.Count(), 0u);
}

}  // namespace
}  // namespace engine
