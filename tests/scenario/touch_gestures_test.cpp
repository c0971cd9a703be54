#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "app/game_session.h"
#include "engine/core/input.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/game_control.h"
#include "game/runner/swerve_input.h"
#include "game/runner/swerve_move.h"
#include "game/shop/shop_manager.h"
#include "game/state/game_manager.h"
#include "game/ui/shop_item_prefab.h"
#include "game/ui/shop_popup.h"
#include "support/finger.h"
#include "support/temp_folder.h"
#include "support/test_level_options.h"

// What a phone player's finger does beyond taps, on the test level at 540 × 960: the press that
// starts the run steers as soon as it drags, and the shop's pages turn under a swipe.
namespace {

using engine::PointerAction;
using engine::Vector2;
using game::ShopItemType;
using testing_support::Finger;

std::unique_ptr<app::GameSession> OpenUntapped(const testing_support::TempFolder& folder) {
    app::Options options = testing_support::TestLevelRun(folder, "");
    options.tapStart = false;
    engine::Result<std::unique_ptr<app::GameSession>> opened = app::GameSession::Open(options);
    EXPECT_TRUE(opened) << opened.error();
    return opened ? std::move(*opened) : nullptr;
}

TEST(TouchGestures, ThePressThatStartsTheRunSteersFromWhereItLandedWithoutLifting) {
    testing_support::TempFolder folder;
    std::unique_ptr<app::GameSession> session = OpenUntapped(folder);
    ASSERT_NE(session, nullptr);
    Finger finger(*session);
    finger.Play(3);
    const game::GameManager& manager = *game::GameManager::instance;
    Vector2 landed{0.0f};
    ASSERT_NE(manager.StartPanelButton(landed), nullptr);
    const auto handX = [&] { return game::ReadStatus(session->engine()).handX; };
    // A pixel of the 540-wide screen is two reference pixels; a frame's drag moves the hand by
    // its reference pixels times the steering speed over 60.
    const float speed = session->engine().FindObjectOfType<game::SwerveMove>()->swerveSpeed;
    const float unitsPerPixel = game::SwerveInput::ReferenceScreenWidth / 540.0f * speed *
                                game::SwerveInput::ReferenceFrameTime;

    finger.Touch(PointerAction::Press, landed);
    finger.Play(2);
    EXPECT_FALSE(manager.startGame) << "a finger at rest is still a tap in the making";
    finger.Touch(PointerAction::Move, landed + Vector2{30.0f, 0.0f});
    finger.Play(2);
    EXPECT_TRUE(manager.startGame);
    EXPECT_NEAR(handX(), 30.0f * unitsPerPixel, 1e-3f);
    finger.Touch(PointerAction::Move, landed + Vector2{10.0f, 0.0f});
    finger.Play(2);
    EXPECT_NEAR(handX(), 10.0f * unitsPerPixel, 1e-3f);
    finger.Touch(PointerAction::Release, landed + Vector2{10.0f, 0.0f});
    finger.Play(2);
    EXPECT_NEAR(handX(), 10.0f * unitsPerPixel, 1e-3f);
}

TEST(TouchGestures, ASwipeAcrossTheShopsCardsTurnsItsPageAndAShortDragStillPicksACard) {
    testing_support::TempFolder folder;
    std::unique_ptr<app::GameSession> session = OpenUntapped(folder);
    ASSERT_NE(session, nullptr);
    Finger finger(*session);
    finger.TapAfter(
        5, [] { return game::GameManager::instance->shopButton->GetComponent<engine::Button>(); });
    finger.TapAfter(3, [] { return testing_support::NamedButton("RecipeTabButton"); });
    finger.Play(2);
    const auto* popup = session->engine().FindObjectOfType<game::ShopPopup>();
    ASSERT_NE(popup, nullptr);
    const engine::Transform& pages = *popup->tabs[1].content;
    ASSERT_GE(pages.childCount(), 2);
    const auto shown = [&] {
        for (int i = 0; i < pages.childCount(); ++i) {
            if (pages.GetChild(i)->gameObject()->activeSelf()) {
                return i;
            }
        }
        return -1;
    };
    // The first page's third recipe, reached and not yet claimed: a tap would claim and select
    // it.
    std::vector<const game::ShopItemPrefab*> recipes;
    for (const auto& prefab : popup->ItemPrefabs()) {
        if (prefab->Item()->type == ShopItemType::Recipe) {
            recipes.push_back(prefab.Get());
        }
    }
    ASSERT_GE(recipes.size(), 3u);
    const game::ShopItem& item = *recipes[2]->Item();
    item.SetIsUnlocked(true);
    const Vector2 middle = recipes[2]->GetComponent<engine::RectTransform>()->ScreenRect().center();
    const game::ShopManager& shop = *game::ShopManager::instance;
    const game::ShopItem* before = shop.SelectedItem(ShopItemType::Recipe);
    ASSERT_NE(before, &item);

    // A quarter of the cards' width, begun and ended on the one card: a swipe, not a tap on it.
    const Vector2 step{55.0f, 0.0f};
    finger.Drag(middle + step, middle - step, 4);
    finger.Play(2);
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(shop.SelectedItem(ShopItemType::Recipe), before);
    finger.Drag(middle - step, middle + step, 4);
    finger.Play(2);
    EXPECT_EQ(shown(), 0);
    // Nothing before the first page: it stays.
    finger.Drag(middle - step, middle + step, 4);
    finger.Play(2);
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(shop.SelectedItem(ShopItemType::Recipe), before);

    finger.Drag(middle, middle - Vector2{25.0f, 0.0f}, 2);
    finger.Play(2);
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(shop.SelectedItem(ShopItemType::Recipe), &item);
}

}  // namespace
