#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/ads/ad_manager.h"
#include "game/ads/ad_mob_manager.h"
#include "game/ads/device_id.h"
#include "game/state/game_manager.h"
#include "game/ui/popup_text.h"
#include "support/game_fixture.h"
#include "support/temp_folder.h"

// Rewards come at once and once per advert; the network's failures that the player waits on
// become notices; the device id is one per install.
namespace {

using game::AdManager;
using RewardType = AdManager::RewardType;

class AdManagerTest : public testing_support::GameContentTest {
  protected:
    void SetUp() override {
        GameContentTest::SetUp();
        level_ = MakeLevel();
        ads_ = MakeAdManager();
        // Past the HUD's warm-up text, which goes after half a second.
        Tick(40);
    }

    // With its network adapter, made first as content's creation order would.
    AdManager* MakeAdManager() {
        const engine::Ref<engine::GameObject> object = MakeObject("Ads");
        object->AddComponent<game::AdMobManager>();
        return object->AddComponent<AdManager>();
    }

    // The notices on the game canvas, oldest first.
    std::vector<std::string> Notices() {
        // A child counts as a notice only if it carries PopupText, so whatever else sits on the
        // canvas is passed over. Each such child must have a Text on itself or below it, as the
        // result is used without a null check.
        std::vector<std::string> texts;
        engine::Transform* canvas = level_.manager->gameCanvas->transform();
        for (int i = 0; i < canvas->childCount(); ++i) {
            engine::GameObject* child = canvas->GetChild(i)->gameObject();
            if (child->GetComponent<game::PopupText>() != nullptr) {
                texts.push_back(child->GetComponentInChildren<engine::Text>()->text);
            }
        }
        return texts;
    }

    testing_support::TestLevel level_;
    AdManager* ads_ = nullptr;
};

// No frame runs between ShowAd and the check, so the handler must have been called inside ShowAd.
// The number in each text is the purpose's enum value: 1 for MultiplyEndLevelMoney, 2 for
// GetNewShopItem.
TEST_F(AdManagerTest, EachAdvertRewardsItsHandlerOnceBeforeItReturns) {
    std::vector<std::string> calls;
    ads_->ShowAd(
        [&](RewardType type) {
            calls.push_back("first " + std::to_string(static_cast<int>(type)));
        },
        RewardType::MultiplyEndLevelMoney);
    EXPECT_EQ(calls, std::vector<std::string>{"first 1"});
    ads_->ShowAd(
        [&](RewardType type) {
            calls.push_back("second " + std::to_string(static_cast<int>(type)));
        },
        RewardType::GetNewShopItem);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 2"}));
    // A reward the network raises later goes to the handler stored last, with its purpose.
    ads_->HandleAdReward();
    EXPECT_EQ(calls.back(), "second 2");
    EXPECT_EQ(calls.size(), 3u);
    // A null handler replaces the stored one and is simply not called. The count stays at 3: two
    // calls from the ShowAd calls above and one from HandleAdReward.
    ads_->ShowAd(nullptr, RewardType::MoneyFromAd);
    ads_->HandleAdReward();
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(AdManagerTest, OnlyFailuresThePlayerWaitsOnAreShown) {
    // The flag is true for a load made ahead of need, which fails without a notice; the same error
    // with false gives one.
    ads_->HandleAdError("no fill", true);
    EXPECT_TRUE(Notices().empty());
    ads_->HandleAdError("no fill", false);
    ads_->HandleNotCompleteViewed();
    ads_->HandleNoAdAvailable();
    ads_->HandleNoNetwork();
    EXPECT_EQ(Notices(), (std::vector<std::string>{"Ad Error", "Not Complete View", "Ad Not Ready",
                                                   "No Internet Access"}));
}

// The store has no game manager, and its advert may fail as well as a level's.
TEST_F(AdManagerTest, OutsideALevelANoticeGoesOnTheScenesCanvas) {
    engine::Canvas* canvas = level_.manager->gameCanvas.Get();
    engine::Behaviour::Destroy(level_.manager->gameObject());
    Tick();
    ASSERT_FALSE(game::GameManager::instance);
    ads_->HandleAdError("no fill", false);
    const auto* notice = engine().FindObjectOfType<game::PopupText>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->transform()->parent(), canvas->transform());
    EXPECT_EQ(notice->GetComponentInChildren<engine::Text>()->text, "Ad Error");
}

TEST_F(AdManagerTest, TheAdaptersListsLeadToItsHandlers) {
    testing_support::LogCapture log;
    std::vector<RewardType> rewards;
    // The handler and its purpose are set by hand, so the reward path is tested without showing an
    // advert.
    ads_->AdRewardEvent = [&](RewardType type) { rewards.push_back(type); };
    ads_->rewardType = RewardType::MoneyFromAd;
    game::AdMobManager& adapter = *ads_->adMobManager;
    adapter.OnRewardedAdFailedToLoad.Invoke("no fill", true);
    EXPECT_TRUE(Notices().empty());
    adapter.OnRewardedAdFailedToLoad.Invoke("no fill", false);
    adapter.OnRewardedAdFailedToShow.Invoke("not ready", false);
    adapter.OnRewardedAdNotCompleted.Invoke();
    EXPECT_EQ(Notices(), (std::vector<std::string>{"Ad Error", "Ad Error", "Not Complete View"}));
    adapter.OnRewardedAdReward.Invoke();
    EXPECT_EQ(rewards, std::vector<RewardType>{RewardType::MoneyFromAd});
    adapter.OnInterstitialAdOpened.Invoke();
    EXPECT_TRUE(log.Contains("Mandatory Ad Opened. Reset parameters."));
}

TEST_F(AdManagerTest, ALaterManagerGoesAndTheFirstKeepsServing) {
    // A Ref can still be tested once its object is destroyed, which a raw pointer could not.
    const engine::Ref<engine::GameObject> second = MakeAdManager()->gameObject();
    Tick();
    EXPECT_FALSE(second);
    EXPECT_EQ(AdManager::Instance.Get(), ads_);
}

TEST(DeviceIdTest, IsTheDigestOfAnIdKeptPerInstall) {
    EXPECT_EQ(game::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(game::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    testing_support::TempFolder one;
    testing_support::TempFolder other;
    const std::string first = game::AdvertisingDeviceId(one.Path());
    // An MD5 digest is 16 bytes, two hex digits each.
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos) << first;
    EXPECT_EQ(game::AdvertisingDeviceId(one.Path()), first);
    // A second folder gives another id, so the id hangs on what the folder keeps and not on the
    // machine alone.
    EXPECT_NE(game::AdvertisingDeviceId(other.Path()), first);
    // A damaged kept id is made anew, and kept from then on.
    one.Write("install-id", "not an id\n");
    const std::string remade = game::AdvertisingDeviceId(one.Path());
    EXPECT_NE(remade, first);
    EXPECT_EQ(game::AdvertisingDeviceId(one.Path()), remade);
}

}  // namespace
