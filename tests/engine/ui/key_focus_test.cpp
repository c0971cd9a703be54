#include "engine/ui/key_focus.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/key_panel.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

// Panels on an 800 x 600 screen, each a canvas of its own or a part of one, their buttons
// counting clicks by name.
class KeyFocusTest : public testing_support::EngineTest {
  protected:
    void SetUp() override { engine().SetScreenSize(800, 600); }

    GameObject* Panel(const std::string& name, int sortingOrder) {
        GameObject* object = engine().CreateGameObject(name);
        object->AddComponent<RectTransform>();
        object->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        object->AddComponent<KeyPanel>();
        return object;
    }
    GameObject* Part(const std::string& name, GameObject* parent) {
        GameObject* object = engine().CreateGameObject(name);
        object->transform()->SetParent(parent->transform(), false);
        auto* rect = object->AddComponent<RectTransform>();
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        rect->sizeDelta = {0, 0};
        return object;
    }
    // A 200 x 100 button at `offset` from the middle of its parent.
    Button* Add(const std::string& name, GameObject* parent, const Vector2& offset) {
        GameObject* object = engine().CreateGameObject(name);
        object->transform()->SetParent(parent->transform(), false);
        auto* rect = object->AddComponent<RectTransform>();
        rect->anchoredPosition = offset;
        rect->sizeDelta = {200, 100};
        auto* button = object->AddComponent<Button>();
        button->onClick.Subscribe([this, name] { clicks_.push_back(name); });
        return button;
    }

    void Strike(KeyCode key) {
        engine().input.Queue(KeyEvent{key, true});
        engine().input.Queue(KeyEvent{key, false});
        Tick();
    }
    void StrikeShifted(KeyCode key) {
        engine().input.Queue(KeyEvent{KeyCode::Shift, true});
        Strike(key);
        engine().input.Queue(KeyEvent{KeyCode::Shift, false});
    }
    const Button* Shown() { return engine().ui.focusShown(); }
    std::vector<std::string> Clicks() { return std::exchange(clicks_, {}); }

  private:
    std::vector<std::string> clicks_;
};

TEST_F(KeyFocusTest, EnterAndSpacePressTheDefaultButtonOfTheOpenPanel) {
    GameObject* card = Panel("Card", 0);
    Add("Other", card, {0, 100});
    Add("Claim", card, {0, 0})->isDefault = true;
    Tick();
    Strike(KeyCode::Return);
    Strike(KeyCode::Space);
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"Claim", "Claim"}));
}

TEST_F(KeyFocusTest, ThePanelOnTopTakesTheKeysAsItTakesTaps) {
    GameObject* below = Panel("Below", 0);
    Add("Start", below, {0, 0})->isDefault = true;
    GameObject* popup = Panel("Popup", 10);
    Add("Close", popup, {0, -200})->isDefault = true;
    Tick();
    Strike(KeyCode::Return);
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"Close"}));
    popup->SetActive(false);
    Strike(KeyCode::Return);
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"Start"}));
}

TEST_F(KeyFocusTest, TheFirstDefaultThatCanBeClickedLeadsSoAHiddenClaimLeavesItToNext) {
    GameObject* card = Panel("Card", 0);
    Button* claim = Add("Claim", card, {0, 100});
    claim->isDefault = true;
    Add("Next", card, {0, -100})->isDefault = true;
    claim->gameObject()->SetActive(false);
    Tick();
    Strike(KeyCode::Return);
    claim->gameObject()->SetActive(true);
    // The focus stays on a button that can still be clicked.
    Strike(KeyCode::Return);
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"Next", "Next"}));
}

TEST_F(KeyFocusTest, EscapePressesTheCancelButtonOrIsLeftToTheGame) {
    GameObject* popup = Panel("Popup", 0);
    Add("Get", popup, {0, 100})->isDefault = true;
    Button* lose = Add("Lose", popup, {0, -100});
    lose->isCancel = true;
    Tick();
    Strike(KeyCode::Escape);
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"Lose"}));
    EXPECT_FALSE(engine().ui.escapeLeft());
    lose->interactable = false;
    Strike(KeyCode::Escape);
    EXPECT_TRUE(Clicks().empty());
    EXPECT_TRUE(engine().ui.escapeLeft());
    Tick();
    EXPECT_FALSE(engine().ui.escapeLeft()) << "a key struck once is left once";
    popup->SetActive(false);
    Strike(KeyCode::Escape);
    EXPECT_TRUE(engine().ui.escapeLeft());
}

TEST_F(KeyFocusTest, TheFocusShowsFromTheFirstKeyUntilThePointerPresses) {
    GameObject* card = Panel("Card", 0);
    Button* top = Add("Top", card, {0, 100});
    const Button* bottom = Add("Bottom", card, {0, -100});
    top->isDefault = true;
    Tick();
    EXPECT_EQ(Shown(), nullptr);
    // The first arrow shows where the focus stands; the next one moves it.
    Strike(KeyCode::DownArrow);
    EXPECT_EQ(Shown(), top);
    Strike(KeyCode::DownArrow);
    EXPECT_EQ(Shown(), bottom);
    engine().input.Queue({PointerAction::Press, {10, 10}});
    Tick();
    EXPECT_EQ(Shown(), nullptr);
    Strike(KeyCode::UpArrow);
    EXPECT_EQ(Shown(), bottom);
    EXPECT_TRUE(Clicks().empty());
}

TEST_F(KeyFocusTest, AFocusedButtonThatGoesHandsTheFocusBackToTheDefaultWithoutAKey) {
    GameObject* card = Panel("Card", 0);
    Button* claim = Add("Claim", card, {0, 100});
    claim->isDefault = true;
    Button* next = Add("Next", card, {0, -100});
    Strike(KeyCode::DownArrow);
    Strike(KeyCode::DownArrow);
    ASSERT_EQ(Shown(), next);
    next->gameObject()->SetActive(false);
    Tick();
    EXPECT_EQ(Shown(), claim);
}

TEST_F(KeyFocusTest, TabWalksThePanelAndShiftTabWalksBack) {
    GameObject* card = Panel("Card", 0);
    const Button* left = Add("Left", card, {-200, 100});
    const Button* right = Add("Right", card, {200, 100});
    const Button* below = Add("Below", card, {0, -100});
    Tick();
    // Without a default the first key puts the focus on the first button as a page is read.
    Strike(KeyCode::Tab);
    EXPECT_EQ(Shown(), left);
    Strike(KeyCode::Tab);
    EXPECT_EQ(Shown(), right);
    Strike(KeyCode::Tab);
    EXPECT_EQ(Shown(), below);
    Strike(KeyCode::Tab);
    EXPECT_EQ(Shown(), left);
    StrikeShifted(KeyCode::Tab);
    EXPECT_EQ(Shown(), below);
    Strike(KeyCode::Return);
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"Below"}));
}

TEST_F(KeyFocusTest, APanelComingOnTopStartsOnItsDefaultAndTheOneBelowStartsAgainAfter) {
    GameObject* below = Panel("Below", 0);
    Button* start = Add("Start", below, {0, 0});
    start->isDefault = true;
    Add("Shop", below, {-250, -200});
    Tick();
    Strike(KeyCode::DownArrow);
    Strike(KeyCode::DownArrow);
    ASSERT_EQ(Shown()->name(), "Shop");
    GameObject* popup = Panel("Popup", 10);
    Add("Tab", popup, {0, 200});
    Button* close = Add("Close", popup, {0, -200});
    close->isDefault = true;
    Tick();
    EXPECT_EQ(Shown(), close);
    popup->SetActive(false);
    Tick();
    EXPECT_EQ(Shown(), start);
}

TEST_F(KeyFocusTest, APanelHoldsItsAlsoButtonsAndNotThoseOfAPanelInsideIt) {
    GameObject* hud = engine().CreateGameObject("Hud");
    hud->AddComponent<RectTransform>();
    hud->AddComponent<Canvas>();
    GameObject* start = Part("StartPanel", hud);
    start->AddComponent<KeyPanel>();
    Add("Start", start, {0, 200})->isDefault = true;
    Button* shop = Add("Shop", hud, {-250, -200});
    start->GetComponent<KeyPanel>()->alsoButtons.push_back(shop);
    GameObject* inner = Part("Inner", start);
    inner->AddComponent<KeyPanel>();
    Add("Inner", inner, {250, -200});
    inner->SetActive(false);
    Tick();
    Strike(KeyCode::Tab);
    Strike(KeyCode::Tab);
    EXPECT_EQ(Shown(), shop);
    Strike(KeyCode::Tab);
    Strike(KeyCode::Tab);
    EXPECT_EQ(Shown()->name(), "Shop") << "the inner panel's button is not the outer one's";
    inner->SetActive(true);
    Tick();
    EXPECT_EQ(Shown(), nullptr) << "the inner panel lies on top and has no default";
    Strike(KeyCode::Tab);
    EXPECT_EQ(Shown()->name(), "Inner");
}

TEST_F(KeyFocusTest, WithoutAnOpenPanelArrowsAndEnterPressNothing) {
    GameObject* hud = engine().CreateGameObject("Hud");
    hud->AddComponent<RectTransform>();
    hud->AddComponent<Canvas>();
    Add("Sfx", hud, {0, 0})->isDefault = true;
    Tick();
    for (const KeyCode key : {KeyCode::LeftArrow, KeyCode::Tab, KeyCode::Return, KeyCode::Space}) {
        Strike(key);
    }
    EXPECT_TRUE(Clicks().empty());
    EXPECT_EQ(Shown(), nullptr);
}

}  // namespace
}  // namespace engine
