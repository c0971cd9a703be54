#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "engine/core/transform.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/ad_manager.h"
#include "game/level/yoyo.h"
#include "game/shop/shop_manager.h"
#include "game/state/settings_keys.h"
#include "game/ui/button_late_active.h"
#include "game/ui/end_level_panel.h"
#include "support/case_names.h"
#include "support/game_fixture.h"

// The end-level panel built from its template in a level of the test scenes, with a small
// catalogue and the advert manager where the start-up scene would have them.
namespace {

using engine::Button;
using engine::Image;
using engine::PlayerPrefs;
using engine::Text;
using engine::Transform;
using game::EndLevelPanel;
using game::GameManager;
using game::SettingsKeys;
using game::ShopItem;
using game::ShopItemType;
using game::VersionName;

// Three seconds and a frame either side, at 1/60 s a frame.
constexpr int JustBefore3s = 178;
// Three seconds are 180 frames, so this is two past them. Tests tick the difference of 4 to cross
// the moment when a late button appears.
constexpr int JustAfter3s = 182;
constexpr int OneSecond = 60;

// The level is the one in which the recipe becomes active; the catalogue below uses 0, 12 and 34.
ShopItem Recipe(VersionName version, int level, const char* image, const char* stroke) {
    ShopItem item;
    item.type = ShopItemType::Recipe;
    item.version = version;
    item.activeInLevel = level;
    item.image.path = image;
    item.strokeSprite.path = stroke;
    return item;
}

class EndLevelPanelTest : public testing_support::GameContentTest {
  protected:
    // Tests name only the fields they change. With startUp false there is neither a shop nor an
    // advert manager in the scene.
    struct Level {
        int income = 100;
        int number = 1;
        float storedProgress = 0.0f;
        bool startUp = true;
    };

    // Opens the panel; its first frame (Start) has not run yet.
    void Open(const Level& level) {
        engine().SetSceneSource(std::make_unique<testing_support::TestScenes>());
        if (level.startUp) {
            // Made before the scene loads, since the panel looks for its recipe and its adverts in
            // objects that do not belong to the level.
            auto* shop = MakeObject("Shop")->AddComponent<game::ShopManager>();
            shop->shopItems = {
                Recipe(VersionName::Version1, 0, "Textures/Disc", "Textures/Ring"),
                Recipe(VersionName::Version2, 12, "Textures/Coin", "Textures/Ring"),
                Recipe(VersionName::Version3, 34, "Textures/Sponge", "Textures/Pill")};
            MakeObject("Ads")->AddComponent<game::AdManager>();
        }
        ASSERT_TRUE(engine().LoadSceneNow(0));
        Tick(2);
        ASSERT_EQ(ActiveBuildIndex(), 2);
        GameManager* manager = GameManager::instance.Get();
        // Level, income and progress must be in place before the popup is asked for, because the
        // panel already shows the stored progress before its first frame.
        manager->SetCurrentLevel(level.number);
        manager->TotalIncome = level.income;
        PlayerPrefs::SetFloat(SettingsKeys::CurrentItemProgress, level.storedProgress);

        const auto canvas = MakeObject("Canvas");
        manager->gameCanvas = canvas->AddComponent<engine::Canvas>();
        const auto money = MakeObject("MoneyText");
        money->transform()->SetParent(canvas->transform(), false);
        const auto panels = MakeObject("Panels");
        panels->transform()->SetParent(canvas->transform(), false);
        auto* hud = canvas->AddComponent<game::UIManager>();
        hud->endLevelPopup = {"Prefabs/UI/EndLevelPopup"};
        hud->moneyPrefab = {"Prefabs/UI/MoneyIcon"};
        hud->moneyText = money->AddComponent<Text>();
        hud->panels = panels->transform();
        // Gives the new UIManager a frame of its own before it has to open the popup.
        Tick();
        hud->ShowEndLevelPopup();
        ASSERT_EQ(panels->transform()->childCount(), 1);
        root_ = panels->transform()->GetChild(0);
        panel_ = root_->GetComponent<EndLevelPanel>();
        ASSERT_TRUE(panel_);
    }

    // "Card/ClaimButton" and so on, below the panel's root.
    Transform* Part(const std::string& path) const {
        Transform* at = root_.Get();
        std::stringstream names(path);
        // The null check comes before getline, so the walk stops at the first name that is not
        // found.
        for (std::string name; at != nullptr && std::getline(names, name, '/');) {
            at = at->Find(name);
        }
        // ASSERT_NE is not possible in a function that returns a value, so this records the
        // failure and goes on.
        EXPECT_NE(at, nullptr) << path;
        return at;
    }
    template <class T>
    T* PartComponent(const std::string& path) const {
        return Part(path)->GetComponent<T>();
    }
    bool Shown(const std::string& path) const { return Part(path)->gameObject()->activeSelf(); }

    Button* Claim() const { return PartComponent<Button>("Card/ClaimButton"); }
    Button* Next() const { return PartComponent<Button>("Card/NextButton"); }
    Transform* Needle() const { return Part("Card/MultiplierBar/Needle"); }
    std::string ClaimText() const {
        return PartComponent<Text>("Card/ClaimButton/ClaimScore")->text;
    }
    Image* ItemImage() const { return PartComponent<Image>("Card/ProgressBox/Item"); }

    // Without the pause Yoyo would move the needle away on the next frame. The claim text follows
    // only after a further Tick.
    void HoldNeedleAt(float x) {
        Needle()->GetComponent<game::Yoyo>()->pause = true;
        Needle()->SetLocalPosition({x, 0.0f, 0.0f});
    }

    int Coins() const { return GameManager::instance->CoinAmount(); }

    // A claim can load another level while the fixture still holds these, and a Ref, unlike a
    // plain pointer, shows when its object is gone.
    engine::Ref<Transform> root_;
    engine::Ref<EndLevelPanel> panel_;
};

struct NeedleCase {
    float x;
    int multiplier;
};

class EndLevelPanelNeedle : public EndLevelPanelTest,
                            public ::testing::WithParamInterface<NeedleCase> {};

// For x = -40.5 the multiplier is 3, so an income of 100 must be offered as "300".
TEST_P(EndLevelPanelNeedle, TheClaimOffersTheIncomeTimesTheZoneUnderTheNeedle) {
    Open({.income = 100});
    Tick();
    HoldNeedleAt(GetParam().x);
    Tick();
    EXPECT_EQ(panel_->GetMyltiply(), GetParam().multiplier);
    EXPECT_EQ(ClaimText(), std::to_string(100 * GetParam().multiplier));
}

INSTANTIATE_TEST_SUITE_P(ZoneEdges, EndLevelPanelNeedle,
                         ::testing::Values(NeedleCase{0.0f, 5}, NeedleCase{40.0f, 5},
                                           NeedleCase{40.5f, 3}, NeedleCase{120.0f, 3},
                                           NeedleCase{120.5f, 2}, NeedleCase{-40.0f, 5},
                                           NeedleCase{-40.5f, 3}, NeedleCase{-120.0f, 3},
                                           NeedleCase{-120.5f, 2}, NeedleCase{-130.0f, 2}),
                         [](const ::testing::TestParamInfo<NeedleCase>& info) {
                             return "At" + testing_support::NumberName(info.param.x) + "Pays" +
                                    std::to_string(info.param.multiplier);
                         });

TEST_F(EndLevelPanelTest, TheClaimOfferSaturatesInsteadOfWrapping) {
    // Five times this income is 7500000000, beyond a 32-bit int; wrapped, it would read
    // -1089934592. The offer has to stop at the largest int instead.
    Open({.income = 1500000000});
    Tick();
    HoldNeedleAt(0.0f);
    Tick();
    EXPECT_EQ(ClaimText(), "2147483647");
}

TEST_F(EndLevelPanelTest, AClaimAtFivePaysFourIncomesMoreOnceAndLoadsTheNextLevelASecondLater) {
    Open({.income = 100});
    Tick(JustAfter3s);
    HoldNeedleAt(10.0f);
    Tick();
    EXPECT_EQ(ClaimText(), "500");
    // Swinging again, so that only the press can stop it.
    Needle()->GetComponent<game::Yoyo>()->pause = false;
    const int coins = Coins();
    Claim()->Click();
    Claim()->Click();
    // The offer of 500 contains the income of 100, and only the other 400 is added. The second
    // click pays nothing.
    EXPECT_EQ(Coins(), coins + 400);
    Tick();
    // Yoyo was running again, so the needle still standing at 10 shows that the claim stopped it.
    EXPECT_FLOAT_EQ(Needle()->localPosition().x, 10.0f);
    EXPECT_EQ(PlayerPrefs::GetInt(SettingsKeys::Coins, 0), coins + 400);

    // With the Tick above this makes 58 frames since the claim, still short of a second. Three
    // more make 61 and the next level is in.
    Tick(OneSecond - 3);
    EXPECT_EQ(ActiveBuildIndex(), 2);
    Tick(3);
    EXPECT_EQ(ActiveBuildIndex(), 3);
}

TEST_F(EndLevelPanelTest, WithoutIncomeOnlyTheNextLevelButtonShowsAndOnlyAfterThreeSeconds) {
    Open({.income = 0});
    Tick();
    EXPECT_FALSE(Shown("Card/ClaimButton"));
    EXPECT_FALSE(Shown("Card/ProgressBox"));
    EXPECT_EQ(PartComponent<Text>("Card/IncomePill/EndScore")->text, "0");
    // The frame above counts as well, so this reaches 178 and the last Tick of the pair reaches
    // 182.
    Tick(JustBefore3s - 1);
    EXPECT_FALSE(Shown("Card/NextButton"));
    Tick(JustAfter3s - JustBefore3s);
    ASSERT_TRUE(Shown("Card/NextButton"));
    Next()->Click();
    Tick();
    EXPECT_EQ(ActiveBuildIndex(), 3);
}

TEST_F(EndLevelPanelTest, AClaimBeforeTheNextButtonShowsStillGoesOnAndTheButtonTakesNoClick) {
    Open({.income = 100});
    Tick(150);
    const int coins = Coins();
    // Calls the handler itself, so a claim at frame 150 does not depend on the claim button taking
    // a click that early.
    panel_->OnClaimWithAdButtonClicked();
    EXPECT_GT(Coins(), coins);
    Tick(JustAfter3s - 150);
    ASSERT_TRUE(Shown("Card/NextButton"));
    // At frame 182 the button is visible, but the claim is already on its way to the next level,
    // so this click must not load it sooner.
    Next()->Click();
    Tick();
    EXPECT_EQ(ActiveBuildIndex(), 2) << "the next button loaded at once";
    // Comes to 29 frames, which ends at frame 212, or 62 after the claim: the load follows the
    // claim's own second, not the click.
    Tick(150 + OneSecond + 2 - JustAfter3s - 1);
    EXPECT_EQ(ActiveBuildIndex(), 3);
}

TEST_F(EndLevelPanelTest, WithoutTheStartUpSceneTheClaimDoesNothingAndNoRecipeShows) {
    Open({.income = 100, .startUp = false});
    Tick();
    EXPECT_FALSE(Shown("Card/ProgressBox"));
    Tick(JustAfter3s);
    const int coins = Coins();
    Claim()->Click();
    // Twice the delay of a normal claim, so a load that was merely late would be noticed.
    Tick(2 * OneSecond);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(ActiveBuildIndex(), 2);
}

struct ProgressCase {
    int level;
    float stored;
    float storedAfter;
    float filledTo;
    const char* image;
    const char* stroke;
};

class EndLevelPanelProgress : public EndLevelPanelTest,
                              public ::testing::WithParamInterface<ProgressCase> {};

// Progress and level number are saved in the panel's first frame, while the picture takes about a
// second to fill. The level goes up by one without any button being pressed.
TEST_P(EndLevelPanelProgress, TheRecipeFillsByTheShareOfTheLevelBegun) {
    const ProgressCase& c = GetParam();
    Open({.income = 100, .number = c.level, .storedProgress = c.stored});
    // Checked before the first frame: the popup must open with the old progress and the right
    // recipe already on show.
    EXPECT_FLOAT_EQ(ItemImage()->fillAmount, c.stored);
    EXPECT_EQ(ItemImage()->sprite, c.image);
    Tick();
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(SettingsKeys::CurrentItemProgress, -1.0f), c.storedAfter);
    EXPECT_EQ(PartComponent<Image>("Card/ProgressBox/Stroke")->sprite, c.stroke);
    EXPECT_EQ(GameManager::instance->CurrentLevel(), c.level + 1);
    // The filling has only begun, so after one frame it may be at most 0.02 from where it started.
    EXPECT_NEAR(ItemImage()->fillAmount, c.stored, 0.02f);
    Tick(OneSecond + 1);
    EXPECT_FLOAT_EQ(ItemImage()->fillAmount, c.filledTo);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, EndLevelPanelProgress,
    ::testing::Values(ProgressCase{10, 0.75f, 0.0f, 1.0f, "Textures/Coin", "Textures/Ring"},
                      ProgressCase{32, 0.5f, 0.75f, 0.625f, "Textures/Sponge", "Textures/Pill"}),
    [](const ::testing::TestParamInfo<ProgressCase>& info) {
        return "Level" + std::to_string(info.param.level);
    });

TEST_F(EndLevelPanelTest, ALateButtonIsUnseenAndDeafForThreeSeconds) {
    const auto object = MakeObject("Button");
    auto* image = object->AddComponent<Image>();
    auto* button = object->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Subscribe([&clicks] { ++clicks; });
    object->AddComponent<game::ButtonLateActive>();
    // No frame has run yet: the image must be hidden as soon as the component is added, or the
    // button would flash up.
    EXPECT_FALSE(image->enabled());
    Tick(JustBefore3s);
    button->Click();
    EXPECT_FALSE(image->enabled());
    EXPECT_EQ(clicks, 0);
    Tick(JustAfter3s - JustBefore3s);
    EXPECT_TRUE(image->enabled());
    // The listener was subscribed before the wait and must still be there; only the click made
    // after three seconds counts.
    button->Click();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
