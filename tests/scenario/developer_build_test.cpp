#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <regex>
#include <string>
#include <utility>

#include "app/game_session.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "game/state/game_manager.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"
#include "support/test_level_options.h"

// The HUD's advert test suite button: a developer's run shows it until the run starts and it
// opens the advert network's test suite; a player's run never shows it.
namespace {

using testing_support::Dt;

constexpr const char* ButtonName = "AdTestSuiteButton";
// Its middle on the 540 × 960 screen, from the bottom-left: 18 px in and 12 px down from the
// top-left corner, 110 × 55 px (its reference size at half scale).
const engine::Vector2 ButtonMiddle{73.0f, 920.0f};

struct DeveloperCase {
    const char* name;
    bool developer;
};

class DeveloperBuildTest : public ::testing::TestWithParam<DeveloperCase> {
  protected:
    void SetUp() override {
        app::Options options = testing_support::TestLevelRun(folder_, "");
        options.tapStart = false;
        options.developer = GetParam().developer;
        engine::Result<std::unique_ptr<app::GameSession>> opened = app::GameSession::Open(options);
        ASSERT_TRUE(opened) << opened.error();
        session_ = std::move(*opened);
        Frames(4);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            session_->Tick(++frame_, Dt);
        }
    }
    void Tap(const engine::Vector2& at) {
        session_->engine().input.Queue({engine::PointerAction::Press, at});
        Frames(1);
        session_->engine().input.Queue({engine::PointerAction::Release, at});
        Frames(2);
    }
    static bool ButtonShown() {
        const engine::GameObject* button = engine::World::Current().FindByName(ButtonName);
        return button != nullptr && button->activeInHierarchy();
    }
    static bool RunStarted() {
        return game::GameManager::instance && game::GameManager::instance->startGame;
    }
    bool Logged(const std::string& pattern) const {
        const std::regex line(pattern);
        return std::ranges::any_of(log_.Lines(),
                                   [&](const std::string& l) { return std::regex_match(l, line); });
    }

    testing_support::TempFolder folder_;
    testing_support::LogCapture log_;
    std::unique_ptr<app::GameSession> session_;
    long long frame_ = 0;
};

TEST_P(DeveloperBuildTest, TheTestSuiteButtonShowsInADeveloperBuildAloneAndOpensTheSuite) {
    ASSERT_TRUE(game::GameManager::instance) << "the level is not open";
    const bool developer = GetParam().developer;
    ASSERT_EQ(ButtonShown(), developer);
    if (developer) {
        const auto* rect =
            engine::World::Current().FindByName(ButtonName)->GetComponent<engine::RectTransform>();
        ASSERT_TRUE(rect->ScreenRect().Contains(ButtonMiddle));
    }
    Tap(ButtonMiddle);
    // The button takes the tap for itself; without it, the start panel under it starts the run.
    EXPECT_EQ(RunStarted(), !developer);
    const bool opened = Logged("advert test suite: this device's id is [0-9a-f]{32}");
    EXPECT_EQ(opened, developer);
    EXPECT_EQ(Logged("advert test suite: test devices: SIMULATOR [0-9a-f]{32} [0-9a-f]{32}"),
              developer);
    // The network initialises on the game's real clock, so either may show here.
    EXPECT_EQ(Logged("advert test suite: (not initialised yet|initialised; .*)"), developer);
    if (developer) {
        Tap({270.0f, 480.0f});
        EXPECT_TRUE(RunStarted());
        EXPECT_FALSE(ButtonShown()) << "the button stays over the running level";
    }
}

INSTANTIATE_TEST_SUITE_P(Builds, DeveloperBuildTest,
                         ::testing::Values(DeveloperCase{"Player", false},
                                           DeveloperCase{"Developer", true}),
                         [](const ::testing::TestParamInfo<DeveloperCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
