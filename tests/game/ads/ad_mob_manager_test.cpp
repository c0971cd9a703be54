/*
 * Runs the advert adapter against a simulated network on a test clock and judges it by its log
 * lines, its public slots and the events it raises. A test first calls Make, which builds both
 * components and runs one frame, then may call Listen to record events, and from there moves time
 * on with Frames or Seconds. Loads and views end only as that clock advances, so the waits in the
 * tests are worked out from the latency and watch time set in Make.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/sdk/ad_network_simulation.h"
#include "engine/sdk/banner_view.h"
#include "engine/sdk/interstitial_ad.h"
#include "engine/sdk/rewarded_ad.h"
#include "game/ads/ad_mob_manager.h"
#include "support/game_fixture.h"
#include "support/test_ad_clock.h"

// The adapter keeps its pools loading through the network stand-in, retries as far as it may,
// and raises the network's events on the frame loop only.
namespace {

using game::AdMobManager;
using AdType = AdMobManager::AdTypeEnum;
using testing_support::LogCapture;

// Unit ids in the full form. A short one such as "ca-app-pub-1" keeps the adapter off, as the
// bad-setting cases further down check.
constexpr const char* Banner = "ca-app-pub-3940256099942544/6300978111";
constexpr const char* Inter = "ca-app-pub-3940256099942544/1033173712";
constexpr const char* Reward = "ca-app-pub-3940256099942544/5224354917";

// The two component pointers stay null until Make has run, so it has to come first in a test.
class AdMobManagerTest : public testing_support::GameTest {
  protected:
    // The network's clock runs with game time: each frame moves it first and lets its thread
    // raise what fell due, so the frame's executor step takes it up.
    void Frames(int count, float dt = Dt) {
        for (int i = 0; i < count; ++i) {
            clock_.Advance(dt);
            // The first frame is run from Make, when the simulation may not have its service yet;
            // there is nothing to settle then.
            if (network_->service() != nullptr) {
                network_->service()->Settle();
            }
            Tick(1, dt);
        }
    }
    // Time goes in frames of 0.1 s. The added half rounds to the nearest count, because the cast
    // cuts off the fraction: 4.9 s gives about 49.5 and so 49 frames, even if the product falls a
    // hair below 49.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 10.0f + 0.5f), 0.1f); }

    // `configure` sets the network's and the adapter's fields, as content would, before start.
    void Make(
        const std::function<void(engine::AdNetworkSimulation&, AdMobManager&)>& configure = {}) {
        engine::GameObject* object = MakeObject("AdManager").Get();
        network_ = object->AddComponent<engine::AdNetworkSimulation>();
        network_->clock = clock_.Clock();
        // The waits in the tests rest on these two: a load is done after Seconds(1.0f), and a
        // rewarded view is still running at 4.9 s and over by 5.1 s.
        network_->latency = 1.0f;
        network_->watchTime = 5.0f;
        network_->readyAdapters = {"ReadyAdapter"};
        network_->unreadyAdapters = {"WaitingAdapter"};
        ads_ = object->AddComponent<AdMobManager>();
        // Live and test ids are the same, so the tests hold whichever of the two the adapter
        // picks.
        ads_->ADUNIT_BANNER = ads_->ADUNIT_TEST_BANNER = Banner;
        ads_->ADUNIT_INTERSTITIAL = ads_->ADUNIT_TEST_INTER = Inter;
        ads_->ADUNIT_REWARDED = ads_->ADUNIT_TEST_REWARD = Reward;
        ads_->TEST_DEVICE_1 = "device-one";
        ads_->TEST_DEVICE_2 = "device-two";
        // Runs after the defaults above, so a test overrides just the settings it names, and
        // before the first frame, so the components start with them.
        if (configure) {
            configure(*network_, *ads_);
        }
        Frames(1);
    }

    // Counts whole lines that are equal to the text; a line that merely contains it is not
    // counted.
    std::size_t Logged(const std::string& line) const {
        return static_cast<std::size_t>(std::count(log_.Lines().begin(), log_.Lines().end(), line));
    }
    // Subscribes to every list of the adapter, noting which ran and on which thread.
    void Listen() {
        // Both vectors grow together, so the same index in each speaks of the same event. The
        // subscribers copy this lambda, since it is a local that is gone when Listen returns.
        const auto note = [this](std::string what) {
            events_.push_back(what);
            threads_.push_back(std::this_thread::get_id());
        };
        ads_->OnRewardedAdFailedToLoad.Subscribe([note](const std::string& m, bool cached) {
            note("failed to load " + m + (cached ? " cached" : ""));
        });
        ads_->OnRewardedAdFailedToShow.Subscribe(
            [note](const std::string& m, bool) { note("failed to show " + m); });
        ads_->OnRewardedAdNotCompleted.Subscribe([note] { note("not completed"); });
        ads_->OnRewardedAdReward.Subscribe([note] { note("reward"); });
        ads_->OnInterstitialAdOpened.Subscribe([note] { note("interstitial opened"); });
    }
    std::size_t Seen(const std::string& what) const {
        return static_cast<std::size_t>(std::count(events_.begin(), events_.end(), what));
    }

    // Captures from the fixture's construction on, so counts take in the lines logged while Make
    // starts the adapter.
    LogCapture log_;
    testing_support::TestAdClock clock_;
    engine::AdNetworkSimulation* network_ = nullptr;
    AdMobManager* ads_ = nullptr;
    std::vector<std::string> events_;
    std::vector<std::thread::id> threads_;
};

TEST_F(AdMobManagerTest, StartsTheNetworkWithItsTestDevicesAndRequestsNothing) {
    Make();
    // Far longer than the 1 s a load takes, so a request the adapter made by itself would have
    // filled a slot by now.
    Seconds(30.0f);
    EXPECT_EQ(network_->service()->requestConfiguration().testDeviceIds,
              (std::vector<std::string>{"SIMULATOR", "device-one", "device-two"}));
    EXPECT_EQ(Logged("Init Complete Action."), 1u);
    EXPECT_EQ(Logged("Adapter: ReadyAdapter is initialized."), 1u);
    EXPECT_EQ(Logged("Adapter: WaitingAdapter not ready."), 1u);
    EXPECT_EQ(ads_->bannerView, nullptr);
    EXPECT_TRUE(std::ranges::all_of(ads_->interstitialAd, [](auto& ad) { return !ad; }));
    EXPECT_TRUE(std::ranges::all_of(ads_->rewardedAd, [](auto& ad) { return !ad; }));
    EXPECT_EQ(ads_->GetAdUnitId(AdType::Banner), Banner);
    EXPECT_EQ(ads_->GetAdUnitId(AdType::Interstitial), Inter);
    EXPECT_EQ(ads_->GetAdUnitId(AdType::RewardedVideo), Reward);
    // A type without a unit id gives an empty string, not an error.
    EXPECT_EQ(ads_->GetAdUnitId(AdType::RewardedInterstitial), "");
    ads_->ShowMediationTestSuite();
    Seconds(5.0f);
    EXPECT_EQ(Logged("HandleMediationTestSuiteDismissed event received"), 1u);
}

// One pool to test: retryLine is logged each time the pool is filled again, failureLine for each
// failed load.
struct RetryCase {
    const char* name;
    AdType type;
    const char* retryLine;
    const char* failureLine;
};

class AdMobRetryTest : public AdMobManagerTest, public ::testing::WithParamInterface<RetryCase> {};

// Ten failures in a row each fill the pool again; the eleventh leaves it for the next request.
TEST_P(AdMobRetryTest, FailedLoadsRefillThePoolUpToTheLimit) {
    const RetryCase& c = GetParam();
    // With a fill rate of 0 every load fails, so the pool can never recover and the retry limit is
    // reached.
    Make([](engine::AdNetworkSimulation& network, AdMobManager&) { network.fillRate = 0.0f; });
    ads_->RequestAd(c.type, true);
    Seconds(40.0f);
    EXPECT_EQ(Logged(c.retryLine), static_cast<std::size_t>(AdMobManager::FailRequestCount));
    const std::size_t failures = Logged(c.failureLine);
    // The ten refills account for ten failures, and the one that finds the limit used up comes on
    // top. The exact number is left open.
    EXPECT_GT(failures, 10u);
    // As long a wait again: an unchanged count shows that retrying has stopped and is not just
    // slow.
    Seconds(40.0f);
    EXPECT_EQ(Logged(c.failureLine), failures);
}

// The name function makes test names readable. GoogleTest wants them unique and built of letters,
// digits and underscores, so a new case needs such a name.
INSTANTIATE_TEST_SUITE_P(
    Pools, AdMobRetryTest,
    ::testing::Values(RetryCase{"Interstitial", AdType::Interstitial,
                                "Request new Interstitial video.",
                                "Failed to load interstitial video."},
                      RetryCase{"Rewarded", AdType::RewardedVideo, "Request new ad.",
                                "Failed to load Rewarded video."}),
    [](const ::testing::TestParamInfo<RetryCase>& info) { return std::string(info.param.name); });

TEST_F(AdMobManagerTest, AnInterstitialIsDrawnFromTheFirstLoadedSlotAndDestroyed) {
    Make();
    Listen();
    ads_->RequestAd(AdType::Interstitial, true);
    Seconds(1.0f);
    ASSERT_TRUE(ads_->interstitialAd[0] && ads_->interstitialAd[0]->IsLoaded());
    ASSERT_TRUE(ads_->interstitialAd[1] && ads_->interstitialAd[1]->IsLoaded());
    // Emptying the first slot makes ShowAd look further for a loaded advert.
    ads_->interstitialAd[0].reset();
    // This copy keeps the advert alive after the adapter lets go of it, so the test can still ask
    // it to load.
    const std::shared_ptr<engine::InterstitialAd> second = ads_->interstitialAd[1];
    // The result is false although the advert is shown, so it does not tell whether an
    // interstitial opened. The emptied slot and the event one frame later do.
    EXPECT_FALSE(ads_->ShowAd(AdType::Interstitial));
    EXPECT_EQ(ads_->interstitialAd[1], nullptr);
    Frames(1);
    EXPECT_EQ(events_, std::vector<std::string>{"interstitial opened"});
    // Destroyed: it loads no more.
    second->LoadAd({});
    // The latency of one load: an advert that could still load would be ready by the end of it.
    Seconds(1.0f);
    EXPECT_FALSE(second->IsLoaded());
    // Once the viewer closes it, both slots fill again.
    Seconds(5.0f);
    EXPECT_TRUE(ads_->interstitialAd[0] && ads_->interstitialAd[0]->IsLoaded());
    EXPECT_TRUE(ads_->interstitialAd[1] && ads_->interstitialAd[1]->IsLoaded());
}

TEST_F(AdMobManagerTest, ARewardedAdvertAskedForWithNoneLoadedStartsThreeLoads) {
    Make();
    // Asking in vain is itself what fills the pool: the call returns false, yet the slots hold new
    // adverts straight away, which are loaded only a second later.
    EXPECT_FALSE(ads_->ShowAd(AdType::RewardedVideo));
    EXPECT_EQ(Logged("Reward based video ad is not ready yet"), 1u);
    EXPECT_TRUE(std::ranges::all_of(ads_->rewardedAd, [](auto& ad) { return ad != nullptr; }));
    Seconds(1.0f);
    EXPECT_TRUE(std::ranges::all_of(ads_->rewardedAd, [](auto& ad) { return ad->IsLoaded(); }));
    // These loads count as cached, so none of them is shown by itself when it arrives; the next
    // ShowAd has to ask for one.
    EXPECT_EQ(Logged("HandleRewardBasedVideoLoaded event received. isCached: True"), 3u);
    EXPECT_TRUE(ads_->ShowAd(AdType::RewardedVideo));
    EXPECT_EQ(ads_->rewardedAd[0], nullptr);
}

TEST_F(AdMobManagerTest, AFailingBannerIsAskedForAgainEveryTwentySecondsOfGameTime) {
    Make([](engine::AdNetworkSimulation& network, AdMobManager&) { network.fillRate = 0.0f; });
    ads_->RequestAd(AdType::Banner, true);
    std::vector<engine::BannerView*> banners;
    const float start = engine().time.time;
    // Each request fails a second later and waits twenty: requests at 0, 21 and 42 s.
    for (int tenth = 0; tenth < 425; ++tenth) {
        // A changed view pointer marks a new request. The stored pointers are only compared and
        // counted, not followed, so it does not matter whether older views still exist.
        if (banners.empty() || banners.back() != ads_->bannerView.get()) {
            banners.push_back(ads_->bannerView.get());
            // The first view is expected at 0 s, the second at 21 s and the third at 42 s. The
            // tolerance of 0.15 s allows for one frame of 0.1 s and rounding.
            EXPECT_NEAR(engine().time.time - start, 21.0f * (banners.size() - 1), 0.15f);
        }
        Frames(1, 0.1f);
    }
    // The loop covers 42.5 s: past the third request at 42 s, but short of its failure at 43 s.
    // That is why there are three views and only two failure lines.
    EXPECT_EQ(banners.size(), 3u);
    EXPECT_EQ(Logged("HandleFailedToReceiveAd event received with message: No fill."), 2u);
}

struct ViewCase {
    const char* name;
    // Share of views the simulated player closes early: 0 for none, 1 for every one, so neither
    // case is left to chance.
    float earlyCloseShare;
    std::vector<std::string> seen;
};

class AdMobViewTest : public AdMobManagerTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(AdMobViewTest, AViewWatchedThroughRewardsAndOneClosedEarlyDoesNot) {
    const ViewCase& c = GetParam();
    Make([&](engine::AdNetworkSimulation& network, AdMobManager&) {
        network.earlyCloseShare = c.earlyCloseShare;
    });
    Listen();
    ads_->RequestAd(AdType::RewardedVideo, true);
    Seconds(1.0f);
    ASSERT_TRUE(ads_->ShowAd(AdType::RewardedVideo));
    // Just short of the 5 s watch time, so no event may have come; the 0.2 s that follow carry the
    // view past its end.
    Seconds(4.9f);
    EXPECT_TRUE(events_.empty());
    Seconds(0.2f);
    // The whole list is compared, so a view gives its one event and not the other as well.
    EXPECT_EQ(events_, c.seen);
    // No mark of a completed view is left behind, whichever way the view ended.
    EXPECT_FALSE(ads_->rewardedVideoCompleteView);
    EXPECT_TRUE(ads_->rewardedVideoCached);
    // The spent slot is loaded again.
    Seconds(1.0f);
    EXPECT_TRUE(std::ranges::all_of(ads_->rewardedAd, [](auto& ad) { return ad->IsLoaded(); }));
}

INSTANTIATE_TEST_SUITE_P(Views, AdMobViewTest,
                         ::testing::Values(ViewCase{"WatchedThrough", 0.0f, {"reward"}},
                                           ViewCase{"ClosedEarly", 1.0f, {"not completed"}}),
                         [](const ::testing::TestParamInfo<ViewCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(AdMobManagerTest, AnAdvertThePlayerWaitsForIsShownTheFrameItLoads) {
    Make();
    Listen();
    ads_->RequestAd(AdType::RewardedVideo, false);
    // Five frames of 0.19 s make 0.95 s, just under the latency. The frame of 0.06 s brings it to
    // 1.01 s, so the loads fall due in that very frame.
    Frames(5, 0.19f);
    EXPECT_TRUE(std::ranges::all_of(ads_->rewardedAd, [](auto& ad) { return !ad->IsLoaded(); }));
    Frames(1, 0.06f);
    // The first to load is on screen at once; reward and close follow the watch time.
    EXPECT_EQ(ads_->rewardedAd[0], nullptr);
    EXPECT_EQ(Logged("HandleRewardBasedVideoLoaded event received. isCached: False"), 3u);
    Seconds(5.1f);
    // Three uncached loads arrived in the same frame, and the test leaves open how many of them
    // were shown.
    EXPECT_GE(Seen("reward"), 1u);
    EXPECT_EQ(Seen("not completed"), 0u);
}

TEST_F(AdMobManagerTest, NetworkEventsReachTheListsInOrderOnTheFrameLoopOnly) {
    Make([](engine::AdNetworkSimulation& network, AdMobManager&) {
        network.fillRate = 0.0f;
        // Different messages make the order of events visible, and the fixed seed keeps the run
        // repeatable.
        network.errorMessages = {"a", "b", "c", "d"};
        network.seed = 3;
    });
    Listen();
    ads_->RequestAd(AdType::RewardedVideo, true);
    // What the network raised for the first three, in its order, on its thread.
    std::mutex mutex;
    // Filled on the network's thread and read on the test's, hence the mutex around both.
    std::vector<std::string> raised;
    std::vector<std::thread::id> raisedOn;
    for (const std::shared_ptr<engine::RewardedAd>& ad : ads_->rewardedAd) {
        // Subscribed before the clock moves, or the failures would be missed. The text is put
        // together just as Listen does it, for instance "failed to load b cached", so the two
        // lists can be compared directly.
        ad->OnAdFailedToLoad.Subscribe([&](std::string message) {
            const std::lock_guard lock(mutex);
            raised.push_back("failed to load " + message + " cached");
            raisedOn.push_back(std::this_thread::get_id());
        });
    }
    // One frame of a full second lets all three loads fail within it, so their order has to
    // survive being handed over together.
    Frames(1, 1.0f);
    const std::lock_guard lock(mutex);
    ASSERT_EQ(raised.size(), 3u);
    // Further events may follow the first three, so only those are compared, while the thread
    // check below takes in every event.
    EXPECT_EQ(std::vector<std::string>(events_.begin(), events_.begin() + 3), raised);
    EXPECT_EQ(threads_, std::vector<std::thread::id>(events_.size(), std::this_thread::get_id()));
    EXPECT_TRUE(std::ranges::none_of(
        raisedOn, [](std::thread::id id) { return id == std::this_thread::get_id(); }));
}

TEST_F(AdMobManagerTest, AThrowingRewardSubscriberIsDroppedAndTheRestRun) {
    Make();
    ads_->OnRewardedAdReward.Subscribe([] { throw std::runtime_error("broken"); });
    ads_->RequestAd(AdType::RewardedVideo, true);
    Seconds(1.0f);
    ASSERT_TRUE(ads_->ShowAd(AdType::RewardedVideo));
    // Covers the 5 s view and the 1 s load after it. The full pool at the end shows that the
    // exception did not keep the adapter from loading the spent slot again.
    Seconds(6.0f);
    EXPECT_TRUE(log_.Contains("broken"));
    EXPECT_TRUE(std::ranges::all_of(ads_->rewardedAd, [](auto& ad) { return ad->IsLoaded(); }));
}

// spoil is handed to Make and breaks one setting; setting is the text the log line has to contain.
struct BadSettingCase {
    const char* name;
    std::function<void(engine::AdNetworkSimulation&, AdMobManager&)> spoil;
    const char* setting;
};

class AdMobBadSettingTest : public AdMobManagerTest,
                            public ::testing::WithParamInterface<BadSettingCase> {};

TEST_P(AdMobBadSettingTest, OneLineNamesTheSettingAndTheAdapterStaysOff) {
    const BadSettingCase& c = GetParam();
    Make(c.spoil);
    ads_->RequestAd(AdType::RewardedVideo, true);
    ads_->RequestAd(AdType::Banner, true);
    EXPECT_FALSE(ads_->ShowAd(AdType::RewardedVideo));
    Seconds(2.0f);
    // Exactly one line in all: the start-up lines are absent, and the two requests and the ShowAd
    // add nothing.
    ASSERT_EQ(log_.Lines().size(), 1u) << log_.Lines().front();
    EXPECT_NE(log_.Lines()[0].find(c.setting), std::string::npos) << log_.Lines()[0];
    // This is the object's name given in Make. "AdMobManager" does not contain it, so the
    // component's name alone would not pass.
    EXPECT_NE(log_.Lines()[0].find("AdManager"), std::string::npos) << log_.Lines()[0];
    EXPECT_FALSE(ads_->active());
    EXPECT_EQ(ads_->bannerView, nullptr);
    EXPECT_TRUE(std::ranges::all_of(ads_->rewardedAd, [](auto& ad) { return !ad; }));
}

// Two cases spoil the adapter's own unit ids and three the network's numbers; the adapter must end
// up off in both kinds.
INSTANTIATE_TEST_SUITE_P(
    Settings, AdMobBadSettingTest,
    ::testing::Values(
        BadSettingCase{
            "EmptyUnit",
            [](engine::AdNetworkSimulation&, AdMobManager& a) { a.ADUNIT_REWARDED = ""; },
            "AdMobManager.ADUNIT_REWARDED: \"\" is not a unit id"},
        BadSettingCase{"ShortUnit",
                       [](engine::AdNetworkSimulation&, AdMobManager& a) {
                           // A test id is held to the same form as a live one.
                           a.ADUNIT_TEST_BANNER = "ca-app-pub-1";
                       },
                       "AdMobManager.ADUNIT_TEST_BANNER: \"ca-app-pub-1\" is not a unit id"},
        BadSettingCase{"FillAboveOne",
                       [](engine::AdNetworkSimulation& n, AdMobManager&) { n.fillRate = 1.5f; },
                       "AdNetworkSimulation.fillRate: 1.5"},
        BadSettingCase{"FillBelowZero",
                       [](engine::AdNetworkSimulation& n, AdMobManager&) { n.fillRate = -0.1f; },
                       "AdNetworkSimulation.fillRate: -0.1"},
        BadSettingCase{"NegativeLatency",
                       [](engine::AdNetworkSimulation& n, AdMobManager&) { n.latency = -1.0f; },
                       "AdNetworkSimulation.latency: -1"}),
    [](const ::testing::TestParamInfo<BadSettingCase>& info) {
        return std::string(info.param.name);
    });

}  // namespace
