#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "app/game_session.h"
#include "support/temp_folder.h"
#include "support/test_level_options.h"

// From level 3 on, the HUD's store button takes the player to the store, and its back button
// returns to the level being played. Taps are in pixels of the 540 × 960 window from its
// bottom-left corner: the store button's middle in the HUD's lower right corner, the back button's
// in the store's upper left corner.
namespace {

TEST(StoreVisit, TheStoreButtonLeadsThereAndBackToTheLevel) {
    testing_support::TempFolder folder;
    app::Options options = testing_support::TestLevelRun(
        folder, "10 press 438 252\n11 release 438 252\n30 press 80 893\n31 release 80 893\n",
        "Scenes/Level3");
    options.tapStart = false;
    engine::Result<std::unique_ptr<app::GameSession>> opened = app::GameSession::Open(options);
    ASSERT_TRUE(opened) << opened.error();
    std::unique_ptr<app::GameSession> session = std::move(*opened);
    const auto scene = [&] { return session->engine().ActiveScene().buildIndex; };
    const int level = 4;
    constexpr int Store = 1;
    for (long long frame = 1; frame <= 40; ++frame) {
        session->Tick(frame, 1.0f / 60.0f);
        if (frame == 9) {
            ASSERT_EQ(scene(), level);
        }
        if (frame == 29) {
            ASSERT_EQ(scene(), Store);
        }
    }
    EXPECT_EQ(scene(), level);
}

}  // namespace
