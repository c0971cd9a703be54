#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/state/settings_keys.h"
#include "store_fixture.h"
#include "support/math_assertions.h"

// The store's offers: what a visit offers, what an offer lets the player do at a price, what a
// purchase does to the room and to the offers after it, and what a later visit keeps.
namespace {

using engine::PlayerPrefs;
using engine::Vector3;
using game::SettingsKeys;
using testing_support::Decor;
using testing_support::StoreTest;

bool TakesTaps(const game::TargetObject& offer) {
    return offer.GetComponent<engine::Button>()->interactable;
}

std::string Background(const game::TargetObject& offer) {
    return offer.GetComponent<engine::Image>()->sprite;
}

// Keeps the list's order, so a caller can compare the order one visit drew with that of another.
std::vector<std::string> Names(const std::vector<game::StoreItem>& items) {
    std::vector<std::string> names;
    for (const game::StoreItem& item : items) {
        names.push_back(item.prefab->gameObject()->name);
    }
    return names;
}

TEST_F(StoreTest, AFreshInstallShrinksEveryItemAndOffersOnlyWhatStandsOnTheRoom) {
    OpenStore({{"Table", "Floor", 100},
               {"Chair", "Table", 50},
               {"Shelf", "Floor", 200},
               {"Vase", "Table", 10},
               {"Balloons", "Table", 0, true}});
    Tick();
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(DecorAt(i).localScale(), Vector3(0.0f)) << DecorAt(i).gameObject()->name;
    }
    std::vector<std::string> offered = Offered();
    // The two coin offers come in a drawn order, so only they are sorted. The third slot belongs
    // to adverts and stays "-", because Balloons stands on a table that isn't owned yet.
    std::sort(offered.begin(), offered.begin() + 2);
    EXPECT_EQ(offered, (std::vector<std::string>{"Shelf", "Table", "-"}));
}

bool Played(const engine::AudioSystem& audio, const std::string& clip) {
    const auto played = audio.mixer().PlayLog();
    return std::any_of(played.begin(), played.end(),
                       [&clip](const auto& record) { return record.clip == clip; });
}

struct PriceCase {
    const char* name;
    int coins;
    bool advert;
    bool sells;
    const char* background;
};

void PrintTo(const PriceCase& c, std::ostream* os) {
    *os << c.name;
}

class OfferPriceTest : public StoreTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(OfferPriceTest, ATapSellsOnlyWhileTheCoinsReachThePriceAndElseSaysSo) {
    const PriceCase& c = GetParam();
    PlayerPrefs::SetInt(SettingsKeys::Coins, c.coins);
    game::StoreManager& store = OpenStore({{"Cake", "Floor", 300, c.advert}});
    Tick();
    game::TargetObject& offer = Offer(c.advert ? 2 : 0);
    ASSERT_TRUE(offer.gameObject()->activeSelf());
    EXPECT_TRUE(TakesTaps(offer));
    EXPECT_EQ(Background(offer), c.background);
    EXPECT_EQ(offer.targetPrice->text, "$300");
    EXPECT_EQ(offer.targetImage->sprite, "Textures/Store/Cake");

    offer.OnButtonClicked();
    Tick();
    EXPECT_EQ(offer.Item().IsUnlocked(), c.sells);
    EXPECT_EQ(store.CoinAmount(), c.sells && !c.advert ? c.coins - 300 : c.coins);
    EXPECT_EQ(Played(*audio, "Denied"), !c.sells);
    // Refused, it stays on offer for a later tap.
    EXPECT_EQ(TakesTaps(offer), !c.sells);
}

// The limit is inclusive: 300 coins meet a price of 300 and 299 do not. The advert offer obeys the
// same limit but keeps its own background, so there only the button's state tells the two cases
// apart.
INSTANTIATE_TEST_SUITE_P(
    Coins, OfferPriceTest,
    ::testing::Values(
        PriceCase{"ExactlyThePrice", 300, false, true, StoreTest::Enough},
        PriceCase{"OneShort", 299, false, false, StoreTest::NotEnough},
        PriceCase{"AdvertAboveTheCoins", 299, true, false, "Textures/Store/OfferAdvert"},
        PriceCase{"AdvertWithinTheCoins", 300, true, true, "Textures/Store/OfferAdvert"}),
    [](const auto& info) { return info.param.name; });

TEST_F(StoreTest, TheCoinsReadInPlainDigitsAndAreStored) {
    PlayerPrefs::SetInt(SettingsKeys::Coins, 2000);
    game::StoreManager& store = OpenStore({});
    // There is no Tick before this check, so the text must already be set when OpenStore returns.
    EXPECT_EQ(store.moneyText->text, "$2000");
    store.SetCoinAmount(123456);
    EXPECT_EQ(store.moneyText->text, "$123456");
    EXPECT_EQ(PlayerPrefs::GetInt(SettingsKeys::Coins, -1), 123456);
}

TEST_F(StoreTest, TheAdvertForCoinsAddsExactly500AndMayEnableAnOffer) {
    PlayerPrefs::SetInt(SettingsKeys::Coins, 400);
    game::StoreManager& store = OpenStore({{"Sofa", "Floor", 900}});
    Tick();
    ASSERT_EQ(Background(Offer(0)), NotEnough);
    store.OnGetMoneyButtonClicked();
    EXPECT_EQ(store.CoinAmount(), 900);
    EXPECT_EQ(PlayerPrefs::GetInt(SettingsKeys::Coins, -1), 900);
    EXPECT_EQ(store.moneyText->text, "$900");
    EXPECT_EQ(Background(Offer(0)), Enough);
    EXPECT_TRUE(Played(*audio, "Reward"));
}

TEST_F(StoreTest, ABoughtItemOffersWhatStandsOnItOnlyOnceItHasGrownIn) {
    PlayerPrefs::SetInt(SettingsKeys::Coins, 1000);
    game::StoreManager& store = OpenStore({{"Table", "Floor", 300, false, {3.0f, 0.0f, 3.0f}},
                                           {"Chair", "Table", 100},
                                           {"Vase", "Table", 50, true}});
    Tick();
    ASSERT_EQ(Offered(), (std::vector<std::string>{"Table", "-", "-"}));
    Offer(0).OnButtonClicked();
    EXPECT_FALSE(TakesTaps(Offer(0)));
    // The price and the flag are stored on the click itself, not when the animation ends: 1000 -
    // 300 leaves 700.
    EXPECT_EQ(store.CoinAmount(), 700);
    EXPECT_EQ(PlayerPrefs::GetInt(SettingsKeys::Coins, -1), 700);
    EXPECT_EQ(PlayerPrefs::GetInt("S_I_Table", 0), 1);
    // The camera turns for a second, then the table grows for half of one.
    Tick(60);
    // The panel has slid from PanelY to 0 by the time the camera has turned. The rig is at the
    // origin and the table at (3, 0, 3), so it must face along the diagonal (1, 0, 1).
    EXPECT_NEAR(store.buttonsBox->position().y, 0.0f, 1e-3f);
    EXPECT_TRUE(
        testing_support::Near(pivot_->forward(), glm::normalize(Vector3(1.0f, 0.0f, 1.0f)), 1e-3f));
    // This is frame 85 of a purchase that takes about 90, so the table is still growing and the
    // old offers stand. Six more frames pass the end, and only then do the chair and the vase,
    // which stand on the table, come on offer.
    Tick(25);
    EXPECT_GT(Object("Table").localScale().x, 0.0f);
    EXPECT_EQ(Offered(), (std::vector<std::string>{"Table", "-", "-"}));
    Tick(6);
    EXPECT_EQ(Object("Table").localScale(), Vector3(1.0f));
    EXPECT_EQ(Offered(), (std::vector<std::string>{"Chair", "-", "Vase"}));
    Tick(30);
    EXPECT_NEAR(store.buttonsBox->position().y, PanelY, 1e-3f);
    // An advert pays for the vase: no coins change hands.
    Offer(2).OnButtonClicked();
    EXPECT_EQ(store.CoinAmount(), 700);
    EXPECT_EQ(PlayerPrefs::GetInt("S_I_Vase", 0), 1);
    // One frame more than the 90 of the turn and the growth together. The vase then leaves the
    // advert slot, while the unsold chair stays on offer.
    Tick(91);
    EXPECT_EQ(Object("Vase").localScale(), Vector3(1.0f));
    EXPECT_EQ(Offered(), (std::vector<std::string>{"Chair", "-", "-"}));
}

TEST_F(StoreTest, TwoObjectsOfOneNameShareTheirFlag) {
    PlayerPrefs::SetInt(SettingsKeys::Coins, 1000);
    const std::vector<Decor> decor = {{"Lamp", "Floor", 100}, {"Lamp", "Floor", 100}};
    OpenStore(decor);
    Tick();
    ASSERT_EQ(Offered(), (std::vector<std::string>{"Lamp", "Lamp", "-"}));
    // Buying one lamp sets S_I_Lamp, which counts for both, so the second offer disappears as
    // well.
    Offer(0).OnButtonClicked();
    Tick(100);
    EXPECT_EQ(Offered(), (std::vector<std::string>{"-", "-", "-"}));
    LeaveStore();
    OpenStore(decor);
    // Checked before any Tick: owned decor has to be full size as soon as the store opens, with no
    // growing in.
    EXPECT_EQ(DecorAt(0).localScale(), Vector3(1.0f));
    EXPECT_EQ(DecorAt(1).localScale(), Vector3(1.0f));
}

TEST_F(StoreTest, EachVisitDrawsANewOrderAndOwnedItemsStayFullSize) {
    std::vector<Decor> decor;
    // Everything stands on the floor, so no item has to wait for another and the drawn order alone
    // decides which come on offer.
    for (const char* name : {"Owned", "A", "B", "C", "D", "E", "F", "G"}) {
        decor.push_back({name, "Floor", 0});
    }
    PlayerPrefs::SetInt("S_I_Owned", 1);
    std::vector<std::vector<std::string>> orders;
    for (int visit = 0; visit < 2; ++visit) {
        if (visit > 0) {
            LeaveStore();
        }
        const game::StoreManager& store = OpenStore(decor);
        Tick();
        EXPECT_EQ(Object("Owned").localScale(), Vector3(1.0f));
        // The manager reorders its own moneyObject list, so reading it back gives the order of
        // this visit. The offers must be its first two entries once the owned item is skipped.
        orders.push_back(Names(store.moneyObject));
        std::vector<std::string> unowned = orders.back();
        std::erase(unowned, "Owned");
        const std::vector<std::string> offered = Offered();
        EXPECT_EQ(offered[0], unowned[0]);
        EXPECT_EQ(offered[1], unowned[1]);
    }
    // The two visits must differ in order, yet match once sorted, which shows that the draw
    // neither drops nor repeats an item.
    EXPECT_NE(orders[0], orders[1]);
    std::vector<std::string> first = orders[0];
    std::vector<std::string> second = orders[1];
    std::sort(first.begin(), first.end());
    std::sort(second.begin(), second.end());
    EXPECT_EQ(first, second);
}

}  // namespace
