/*
 * Opens the popup that offers a newly unlocked shop item and follows it through declining,
 * claiming and running without an item. Offer builds a shop, marks one item as the new one and
 * calls Open, which instantiates the template and ticks once so the popup starts. The tests then
 * click its buttons and look at the stored selection, the item's flags and whether the popup is
 * gone a frame later.
 */
#include "game/ui/new_shop_item_popup.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/state/settings_keys.h"
#include "game/ui/shop_item_prefab.h"
#include "support/game_fixture.h"
#include "support/shop_builder.h"

namespace {

using engine::Ref;
using game::NewShopItemPopup;
using game::ShopItemType;
using game::ShopManager;
using game::VersionName;
using testing_support::MakeShopItem;

// Holds the shop and the popup as Refs, so a test can ask whether the popup still exists after a
// click has destroyed it.
class NewShopItemPopupTest : public testing_support::GameContentTest {
  protected:
    // A shop whose last level unlocked Recipe V3 (with a model) or Pot V2, and the popup open.
    NewShopItemPopup* Offer(ShopItemType type) {
        shop_ = testing_support::MakeShop(
            engine(), {MakeShopItem(ShopItemType::Recipe, VersionName::Version1, 0),
                       MakeShopItem(ShopItemType::Pot, VersionName::Version1, 0, 0.0f,
                                    {"Prefabs/UI/CakeGlyph"}),
                       MakeShopItem(ShopItemType::Recipe, VersionName::Version3, 2, 0.0f,
                                    {"Prefabs/UI/CakeGlyph"}),
                       MakeShopItem(ShopItemType::Pot, VersionName::Version2, 4, 0.0f,
                                    {"Prefabs/UI/CakeGlyph"})});
        Tick();
        // The indices follow the order of the list above: 2 is Recipe V3 and 3 is Pot V2.
        const game::ShopItem& item = shop_->shopItems[type == ShopItemType::Recipe ? 2 : 3];
        item.SetIsUnlocked(true);
        // This points into the shop's own vector, so shopItems must not grow or be replaced while
        // the popup is in use.
        shop_->newShopItem = &item;
        // Subscribed after the set-up, so raised_ counts what the popup itself causes.
        shop_->ShopItemSelectionChanged.Subscribe([this] { ++raised_; });
        return Open();
    }

    NewShopItemPopup* Open() {
        engine::GameObject* object =
            engine::TemplateRef{"Prefabs/UI/NewShopItemPopup"}.Instantiate();
        popup_ = object;
        // The popup starts in this tick, which therefore counts as the first frame of its timer.
        Tick();
        return object->GetComponent<NewShopItemPopup>();
    }

    Ref<ShopManager> shop_;
    Ref<engine::GameObject> popup_;
    int raised_ = 0;
};

TEST_F(NewShopItemPopupTest, TheDeclineButtonShowsAfterThreeSecondsOfGameTime) {
    NewShopItemPopup* popup = Offer(ShopItemType::Recipe);
    engine::GameObject* lose = popup->loseButton->gameObject();
    EXPECT_EQ(popup->itemParent->childCount(), 1);
    // Started in the first frame; three seconds are 180 frames from there.
    Tick(178);
    // One frame from Open and 178 more make 179, just short of the 180; the next two pass it.
    EXPECT_FALSE(lose->activeSelf());
    Tick(2);
    EXPECT_TRUE(lose->activeSelf());
}

TEST_F(NewShopItemPopupTest, DecliningLeavesTheItemUnlockedAndUnclaimedForTheShop) {
    NewShopItemPopup* popup = Offer(ShopItemType::Recipe);
    Tick(200);
    popup->loseButton->Click();
    Tick();
    EXPECT_FALSE(popup_);
    const game::ShopItem& item = *shop_->newShopItem;
    EXPECT_TRUE(item.IsUnlocked());
    EXPECT_FALSE(item.IsActive());
    EXPECT_EQ(ShopManager::SelectedRecipeVersion(), VersionName::Version1);

    engine::GameObject* cardObject = engine::TemplateRef{"Prefabs/UI/ShopCard"}.Instantiate();
    auto* card = cardObject->GetComponent<game::ShopItemPrefab>();
    card->Init(item);
    // The item is free, unlocked and unclaimed, so its card still offers it for an advert.
    EXPECT_TRUE(card->adImage->gameObject()->activeSelf());
}

TEST_F(NewShopItemPopupTest, ClaimingStoresTheSelectionAtOnceAndLeavesTheSceneAsItIs) {
    NewShopItemPopup* popup = Offer(ShopItemType::Recipe);
    // Clicked in the popup's first frames: claiming does not wait for the decline button. The
    // stored value is read before the next tick, so a delayed save would fail.
    popup->getButton->Click();
    EXPECT_EQ(engine().Settings().GetInt(game::SettingsKeys::SelectedRecipe, -1),
              static_cast<int>(VersionName::Version3));
    EXPECT_TRUE(shop_->newShopItem->IsActive());
    // The cakes on screen keep their look: the next scene follows the stored selection.
    EXPECT_EQ(raised_, 0);
    Tick();
    EXPECT_FALSE(popup_);
}

TEST_F(NewShopItemPopupTest, APotOpensWithAnEmptyPreview) {
    NewShopItemPopup* popup = Offer(ShopItemType::Pot);
    // This pot lists a model just as the recipe does, so the empty preview comes from the item's
    // type and not from a missing model.
    EXPECT_EQ(popup->itemParent->childCount(), 0);
}

// Opened by hand or from a stale button: it shows, and its timer still runs out harmlessly.
TEST_F(NewShopItemPopupTest, OpensWithoutAShopOrAnItemAndIsDroppedBeforeItsTimer) {
    // The first popup has no shop at all, the second one a shop with an empty list.
    Open();
    Tick(200);
    testing_support::MakeShop(engine(), {});
    NewShopItemPopup* popup = Open();
    popup->getButton->Click();
    Tick();
    EXPECT_FALSE(popup_);
    // Runs past the three seconds after the popup is gone. There is nothing to compare; the
    // pending timer must simply not touch the destroyed popup.
    Tick(200);
}

}  // namespace
