#pragma once

#include <cstdint>
#include <string>

#include "engine/core/result.h"

namespace app {

struct Options {
    bool headless = false;
    bool tapStart = false;
    // The autopilot taps start and steers, through the same pointer queue as a finger.
    bool autoplay = false;
    bool showHelp = false;
    bool startupProfile = false;
    bool stats = false;
    // A developer's run: the HUD shows the developer's buttons (the advert test suite).
    bool developer = false;
    // Headless runs and screenshots stop after `frames`; a window runs until closed unless
    // --frames was given.
    int frames = 600;
    bool framesGiven = false;
    float dt = 1.0f / 60.0f;
    // A window run given --dt ticks at that fixed step instead of the clock's, so that two runs
    // draw the same frames whatever each frame costs.
    bool dtGiven = false;
    std::uint64_t seed = 1;
    int width = 540;
    int height = 960;
    std::string dataDir;
    std::string contentDir;
    std::string inputFile;
    std::string dumpFile;
    std::string screenshotFile;
    std::string audioOutFile;
    // Every input event the run's frames take in, written as an input file.
    std::string recordFile;
    // The balance figures of the level played, as JSON at exit.
    std::string reportFile;
    // A level scene by its path in the build order, opened in place of the stored level.
    std::string levelScene;
    // Photograph the shop's items into this folder and exit.
    std::string iconsFolder;
};

// Reads the command line; a bad option fails with a message for the player.
engine::Result<Options> ParseOptions(int argc, char** argv);
const char* UsageText();

}  // namespace app
