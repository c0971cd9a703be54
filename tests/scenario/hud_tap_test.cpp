/*
 * Plays twenty frames of the test level with scripted taps or one queued key, and reports whether
 * the shop popup appeared, whether it was gone again at the end and whether the run started. Tap
 * writes the script text, TapShop plays it and fills a Tapped, and the parameterised tests differ
 * in their points, keys and expected flags. Script frames must stay within the twenty, and a tap
 * meant for the popup has to come after the tap that opens it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "app/game_session.h"
#include "engine/core/input.h"
#include "engine/core/transform.h"
#include "game/state/game_manager.h"
#include "game/ui/shop_popup.h"
#include "support/temp_folder.h"
#include "support/test_level_options.h"

// Taps on the test level's HUD before the run starts, played headless through the input replay.
namespace {

using testing_support::Dt;

struct Tapped {
    std::string error;
    bool started = false;
    // Set once the popup has been seen after some frame, and kept even if it closes later.
    bool shopOpen = false;
    // Needs the popup to have been open first, so a shop that never appeared does not pass as
    // closed.
    bool shopClosed = false;
};

// Points from the bottom-left corner: the shop button's middle, a point of the popup's backdrop
// beside its card, and the middle of the close button at the card's foot. The buttons keep to
// their corners and the card to the middle, in reference pixels scaled to the width.
struct TapScreen {
    int width;
    int height;
    engine::Vector2 shop;
    engine::Vector2 backdrop;
    engine::Vector2 close;
};

void PrintTo(const TapScreen& s, std::ostream* os) {
    *os << s.width << "x" << s.height;
}

// Tap(5, {102, 252}) gives "5 press 102 252" and "6 release 102 252", each ending in a newline so
// that several taps can be joined with +. Fractions of a pixel are cut off.
std::string Tap(int frame, const engine::Vector2& at) {
    const std::string point = " " + std::to_string(static_cast<int>(at.x)) + " " +
                              std::to_string(static_cast<int>(at.y)) + "\n";
    return std::to_string(frame) + " press" + point + std::to_string(frame + 1) + " release" +
           point;
}

// Later than the shop tap of frames 5 and 6, so the popup is already up when the key arrives.
constexpr long long KeyFrame = 12;

// A `key`, if any, is struck before KeyFrame.
Tapped TapShop(const TapScreen& screen, const std::string& script,
               std::optional<engine::KeyCode> key = std::nullopt) {
    Tapped tapped;
    testing_support::TempFolder folder;
    app::Options options = testing_support::TestLevelRun(folder, script);
    options.tapStart = false;
    options.width = screen.width;
    options.height = screen.height;
    engine::Result<std::unique_ptr<app::GameSession>> opened = app::GameSession::Open(options);
    if (!opened) {
        tapped.error = opened.error();
        return tapped;
    }
    std::unique_ptr<app::GameSession> session = std::move(*opened);
    // Looks through the direct children of the manager's object. A popup marked for destruction
    // counts as closed, and so does a missing manager.
    const auto popupOpen = [] {
        const game::GameManager* manager = game::GameManager::instance.Get();
        const engine::Transform* parent = manager != nullptr ? manager->transform() : nullptr;
        for (int i = 0; parent != nullptr && i < parent->childCount(); ++i) {
            const engine::GameObject* child = parent->GetChild(i)->gameObject();
            if (child->GetComponent<game::ShopPopup>() != nullptr && !child->IsDestroyPending()) {
                return true;
            }
        }
        return false;
    };
    for (long long frame = 1; frame <= 20; ++frame) {
        if (key && frame == KeyFrame) {
            // Both the strike and its release are queued ahead of the same Tick.
            session->engine().input.Queue(engine::KeyEvent{*key, true});
            session->engine().input.Queue(engine::KeyEvent{*key, false});
        }
        session->Tick(frame, Dt);
        tapped.shopOpen = tapped.shopOpen || popupOpen();
        if (frame == 20) {
            // Judged at the last frame alone, which gives the popup until then to go away.
            tapped.shopClosed = tapped.shopOpen && !popupOpen();
        }
    }
    tapped.started = game::GameManager::instance && game::GameManager::instance->startGame;
    return tapped;
}

class HudTap : public ::testing::TestWithParam<TapScreen> {};

TEST_P(HudTap, TheShopButtonOpensTheShopAndLeavesTheRunStanding) {
    const Tapped tapped = TapShop(GetParam(), Tap(5, GetParam().shop));
    ASSERT_TRUE(tapped.error.empty()) << tapped.error;
    EXPECT_TRUE(tapped.shopOpen);
    EXPECT_FALSE(tapped.started);
}

TEST_P(HudTap, ThePopupClosesByItsButtonAndShieldsTheStartPanelMeanwhile) {
    const TapScreen& s = GetParam();
    // Frames 5 and 6 open the shop, 10 and 11 tap beside the card, 14 and 15 tap the close button,
    // and five more frames follow. A backdrop tap that reached the start panel would set started.
    const Tapped tapped = TapShop(s, Tap(5, s.shop) + Tap(10, s.backdrop) + Tap(14, s.close));
    ASSERT_TRUE(tapped.error.empty()) << tapped.error;
    EXPECT_TRUE(tapped.shopClosed);
    EXPECT_FALSE(tapped.started);
}

// From the first size to the second the points double, give or take a pixel. The third is as wide
// as the second but 480 pixels taller: the corner button stays at (204, 504), while the centred
// card rises by half of that, taking the close button from 195 to 435.
INSTANTIATE_TEST_SUITE_P(
    Phones, HudTap,
    ::testing::Values(TapScreen{540, 960, {102, 252}, {520, 600}, {270, 97}},
                      TapScreen{1080, 1920, {204, 504}, {1040, 1200}, {540, 195}},
                      TapScreen{1080, 2400, {204, 504}, {1040, 1440}, {540, 435}}),
    [](const ::testing::TestParamInfo<TapScreen>& info) {
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

// The smallest screen of the list above, reused because the key cases do not vary the size.
const TapScreen Phone{540, 960, {102, 252}, {520, 600}, {270, 97}};

struct KeyCase {
    const char* name;
    engine::KeyCode key;
    // Whether the shop is tapped open before the key is struck.
    bool shopFirst;
    bool started;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class HudKeyTest : public ::testing::TestWithParam<KeyCase> {};

// The steering key is struck in the same way and must leave the run standing, which shows that not
// just any key starts it.
TEST_P(HudKeyTest, SpaceAndEnterTapTheStartPanelWhereAFingerCould) {
    const KeyCase c = GetParam();
    // Without the shop the script is empty, leaving the key as the input under test.
    const Tapped tapped = TapShop(Phone, c.shopFirst ? Tap(5, Phone.shop) : "", c.key);
    ASSERT_TRUE(tapped.error.empty()) << tapped.error;
    EXPECT_EQ(tapped.started, c.started);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, HudKeyTest,
    ::testing::Values(KeyCase{"Space", engine::KeyCode::Space, false, true},
                      KeyCase{"Enter", engine::KeyCode::Return, false, true},
                      KeyCase{"SteeringKey", engine::KeyCode::D, false, false},
                      // The open shop popup covers the panel and keeps the key from it.
                      KeyCase{"UnderTheShop", engine::KeyCode::Space, true, false}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

}  // namespace
