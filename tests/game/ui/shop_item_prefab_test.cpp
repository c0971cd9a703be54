/*
 * Checks how a shop card draws an item and what a tap on it does. Each parameterised case puts the
 * second of two recipes into a given state, creates a card for both, compares the text, marker,
 * opacity and background, then taps and compares again. The flags and the selection are set before
 * the cards, because Init draws from them at once; the tap is seen through the shop's selection
 * event, which also redraws the other card. One more test removes a part and checks how far the
 * redraw gets.
 */
#include "game/ui/shop_item_prefab.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/state/settings_keys.h"
#include "support/game_fixture.h"
#include "support/shop_builder.h"

namespace {

using engine::Ref;
using game::AdManager;
using game::ShopItemPrefab;
using game::ShopItemType;
using game::ShopManager;
using game::UIType;
using game::VersionName;
using testing_support::MakeShopItem;

// The small picture on a card. A card shows at most one of them, and None stands for no picture at
// all.
enum class Marker { None, Advert, Coin, Lock };

// The first flags and the price set up the item, the middle fields say how its card must look, and
// the last two what a tap leads to.
struct CardCase {
    const char* name;
    bool unlocked;
    bool active;
    bool selected;
    float price;
    UIType state;
    const char* title;
    Marker marker;
    // After a tap on the card.
    bool selectedAfterTap;
    bool advertShown;
};

void PrintTo(const CardCase& c, std::ostream* os) {
    *os << c.name;
}

class ShopCardTest : public testing_support::GameContentTest,
                     public ::testing::WithParamInterface<CardCase> {
  protected:
    // Init draws straight away, so the card can be read without a tick.
    ShopItemPrefab* MakeCard(const game::ShopItem& item) {
        engine::GameObject* object = engine::TemplateRef{"Prefabs/UI/ShopCard"}.Instantiate();
        auto* card = object->GetComponent<ShopItemPrefab>();
        card->Init(item);
        return card;
    }

    static Marker Shown(const ShopItemPrefab& card) {
        const bool ad = card.adImage->gameObject()->activeSelf();
        const bool coin = card.moneyImage->gameObject()->activeSelf();
        const bool lock = card.lockImage->gameObject()->activeSelf();
        // The three flags add up as 0 or 1 each, so a sum over 1 means two markers at once. The
        // failure is recorded and the first match is still returned.
        if (ad + coin + lock > 1) {
            ADD_FAILURE() << "more than one marker shows";
        }
        return ad ? Marker::Advert : coin ? Marker::Coin : lock ? Marker::Lock : Marker::None;
    }
};

// Two recipes: the first version, owned and selected from the start, and the card's item.
TEST_P(ShopCardTest, ShowsItsStateAndATapClaimsOrSelectsOnlyWhatItMay) {
    const CardCase c = GetParam();
    const Ref<ShopManager> shop = testing_support::MakeShop(
        engine(), {MakeShopItem(ShopItemType::Recipe, VersionName::Version1, 0),
                   MakeShopItem(ShopItemType::Recipe, VersionName::Version3, 12, c.price)});
    Tick();
    const game::ShopItem& first = shop->shopItems[0];
    // Both references point into the shop's vector, and the cards are given the same objects, so
    // the list must stay unchanged during the test.
    const game::ShopItem& item = shop->shopItems[1];
    item.SetIsUnlocked(c.unlocked);
    item.SetIsActive(c.active);
    if (c.selected) {
        ShopManager::SetSelectedVersion(ShopItemType::Recipe, item.version);
    }
    ShopItemPrefab* firstCard = MakeCard(first);
    ShopItemPrefab* card = MakeCard(item);
    int raised = 0;
    // Subscribed after the set-up selection, so the count covers just the tap.
    shop->ShopItemSelectionChanged.Subscribe([&] { ++raised; });
    // Enough for the dearest card at 250, so the unchanged balance below shows that nothing was
    // charged and not that the player was too poor.
    engine().Settings().SetInt(game::SettingsKeys::Coins, 1000);

    EXPECT_EQ(card->State(), c.state);
    EXPECT_EQ(card->title->text, c.title);
    EXPECT_EQ(Shown(*card), c.marker);
    // A locked item is drawn half transparent.
    EXPECT_FLOAT_EQ(card->itemImage->color.a, c.state == UIType::Locked ? 0.5f : 1.0f);
    EXPECT_EQ(card->itemImage->sprite, item.image.path);
    // Indexed by the numeric value of UIType, so the order here must be that of the enum: locked,
    // unlocked, active, selected.
    const engine::TexturePath* background[] = {&card->locked, &card->unlocked, &card->active,
                                               &card->selected};
    EXPECT_EQ(card->GetComponent<engine::Image>()->sprite,
              background[static_cast<int>(c.state)]->path);

    card->GetComponent<engine::Button>()->Click();
    // Tapping the card that is already selected leaves it selected but is no change, so the event
    // must stay silent.
    const bool changed = c.selectedAfterTap && !c.selected;
    EXPECT_EQ(raised, changed ? 1 : 0);
    EXPECT_EQ(ShopManager::SelectedRecipeVersion(),
              c.selectedAfterTap ? VersionName::Version3 : VersionName::Version1);
    // A tap that selects an unclaimed item also claims it; a locked one stays unclaimed.
    EXPECT_EQ(item.IsActive(), c.active || c.selectedAfterTap);
    // The reward type shows whether the tap went through an advert. An item already claimed is
    // selected without one.
    EXPECT_EQ(AdManager::Instance->rewardType, c.advertShown ? AdManager::RewardType::GetNewShopItem
                                                             : AdManager::RewardType::Default);
    EXPECT_EQ(engine().Settings().GetInt(game::SettingsKeys::Coins, 0), 1000);
    if (changed) {
        // Compares addresses: the shop must select its own entry and not a copy.
        EXPECT_EQ(shop->selectedItem, &item);
        EXPECT_EQ(card->title->text, "Selected");
        EXPECT_EQ(Shown(*card), Marker::None);
        // The first recipe is still owned, so its card falls back to offering use once the other
        // takes over.
        EXPECT_EQ(firstCard->title->text, "Use");
    } else {
        EXPECT_EQ(card->title->text, c.title);
    }
}

INSTANTIATE_TEST_SUITE_P(
    States, ShopCardTest,
    ::testing::Values(CardCase{"Locked", false, false, false, 0.0f, UIType::Locked, "Level 12",
                               Marker::Lock, false, false},
                      CardCase{"UnlockedFree", true, false, false, 0.0f, UIType::Unlocked, "",
                               Marker::Advert, true, true},
                      // A price is only shown: the advert claims it and no coin goes.
                      CardCase{"UnlockedPriced", true, false, false, 250.0f, UIType::Unlocked,
                               "$250", Marker::Coin, true, true},
                      CardCase{"UnlockedPricedInParts", true, false, false, 2.5f, UIType::Unlocked,
                               "$2.5", Marker::Coin, true, true},
                      CardCase{"Active", true, true, false, 0.0f, UIType::Active, "Use",
                               Marker::None, true, false},
                      CardCase{"Selected", true, true, true, 0.0f, UIType::Selected, "Selected",
                               Marker::None, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain fixture test without a parameter, so GetParam must not be called in it.
TEST_F(ShopCardTest, AMissingPartStopsTheRedrawAndNamesIt) {
    const Ref<ShopManager> shop = testing_support::MakeShop(
        engine(), {MakeShopItem(ShopItemType::Recipe, VersionName::Version1, 0),
                   MakeShopItem(ShopItemType::Recipe, VersionName::Version3, 12)});
    Tick();
    engine::GameObject* object = engine::TemplateRef{"Prefabs/UI/ShopCard"}.Instantiate();
    auto* card = object->GetComponent<ShopItemPrefab>();
    // The advert marker and the title get values that a full redraw would change, which shows
    // where the drawing stopped.
    card->adImage->gameObject()->SetActive(true);
    card->title->text = "before";
    card->lockImage = nullptr;
    // The capture has to exist before Init, which is where the message is logged.
    testing_support::LogCapture log;
    card->Init(shop->shopItems[1]);
    EXPECT_TRUE(log.Contains("Null Reference: lockImage"));
    // Drawn before the gap: the markers ahead of it are hidden; after it nothing changed.
    EXPECT_FALSE(card->adImage->gameObject()->activeSelf());
    EXPECT_EQ(card->title->text, "before");
}

}  // namespace
