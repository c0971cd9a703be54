#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/headless_run.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"
#include "support/test_level_options.h"

// An advert unit id that is no id costs the adverts, never the game.
namespace {

namespace fs = std::filesystem;

TEST(AdSettingsRun, ABadUnitIdLeavesTheGamePlayingWithoutAdverts) {
    testing_support::TempFolder folder;
    const fs::path content = folder.File("content");
    fs::copy(CAKERUN_CONTENT_DIR, content, fs::copy_options::recursive);
    const fs::path startup = content / "Scenes/Startup.json";
    std::stringstream text;
    text << std::ifstream(startup).rdbuf();
    std::string json = text.str();
    const std::string good = "\"ADUNIT_REWARDED\": \"ca-app-pub-3940256099942544/5224354917\"";
    ASSERT_NE(json.find(good), std::string::npos);
    json.replace(json.find(good), good.size(), "\"ADUNIT_REWARDED\": \"ca-app-pub-1\"");
    std::ofstream(startup) << json;

    app::Options options = testing_support::TestLevelRun(folder, "", "Scenes/Level1");
    options.contentDir = content.string();
    options.frames = 5;
    options.framesGiven = true;
    testing_support::LogCapture log;
    EXPECT_EQ(app::RunHeadless(options), 0);
    EXPECT_TRUE(log.Contains(
        "object \"AdManager\": AdMobManager.ADUNIT_REWARDED: \"ca-app-pub-1\" is not a unit id"));
}

}  // namespace
