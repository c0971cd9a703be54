#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/sdk/ad_network_service.h"
#include "engine/sdk/banner_view.h"
#include "engine/sdk/interstitial_ad.h"
#include "engine/sdk/rewarded_ad.h"
#include "support/engine_fixture.h"
#include "support/test_ad_clock.h"

// The network stand-in completes loads and plays adverts on its own thread, when its clock says
// they are due, and draws fills, errors and early closes from its seed.
namespace {

using engine::AdNetworkService;
using engine::AdNetworkSettings;
using engine::RewardedAd;

// What the service's thread raised, with the threads it was raised on.
class Recorder {
  public:
    // The handler keeps a bare pointer to this recorder, so the recorder must stay alive and in
    // place while a subscribed advert can still raise something.
    std::function<void()> Note(std::string what) {
        return [this, what] { Add(what); };
    }
    std::function<void(std::string)> NoteMessage(std::string what) {
        return [this, what](std::string message) { Add(what + " " + message); };
    }
    std::vector<std::string> Events() const {
        const std::lock_guard lock(mutex_);
        return events_;
    }
    // True also when nothing was recorded, so it proves something only next to a check that events
    // arrived.
    bool AllOffThread(std::thread::id main) const {
        const std::lock_guard lock(mutex_);
        for (std::thread::id id : threads_) {
            if (id == main) {
                return false;
            }
        }
        return true;
    }

  private:
    // Both vectors grow under one lock, so threads_[i] is the thread that raised events_[i]. The
    // id has to be taken here, while the handler runs on that thread.
    void Add(const std::string& what) {
        const std::lock_guard lock(mutex_);
        events_.push_back(what);
        threads_.push_back(std::this_thread::get_id());
    }

    mutable std::mutex mutex_;
    std::vector<std::string> events_;
    std::vector<std::thread::id> threads_;
};

void Subscribe(RewardedAd& ad, Recorder& recorder, const std::string& name) {
    ad.OnAdLoaded.Subscribe(recorder.Note(name + " loaded"));
    ad.OnAdFailedToLoad.Subscribe(recorder.NoteMessage(name + " failed"));
    ad.OnAdOpening.Subscribe(recorder.Note(name + " opening"));
    ad.OnAdFailedToShow.Subscribe(recorder.NoteMessage(name + " failed to show:"));
    ad.OnUserEarnedReward.Subscribe(recorder.Note(name + " reward"));
    ad.OnAdClosed.Subscribe(recorder.Note(name + " closed"));
}

// The tests' clock steps depend on these numbers: 1.99 + 0.01 s reaches the latency, 9.99 + 0.01 s
// the watch time. The fixed seed makes equal settings repeat their draws.
AdNetworkSettings Settings(float fillRate, float earlyCloseShare = 0.0f) {
    AdNetworkSettings settings;
    settings.latency = 2.0f;
    settings.fillRate = fillRate;
    settings.errorMessages = {"No fill.", "Timeout."};
    settings.watchTime = 10.0f;
    settings.earlyCloseShare = earlyCloseShare;
    settings.seed = 7;
    return settings;
}

// Loads `count` adverts at once and returns what each raised, in the order raised.
std::vector<std::string> LoadAll(const AdNetworkSettings& settings, int count) {
    testing_support::TestAdClock clock;
    AdNetworkService service(settings, clock.Clock());
    Recorder recorder;
    std::vector<std::shared_ptr<RewardedAd>> ads;
    for (int i = 0; i < count; ++i) {
        ads.push_back(service.CreateRewardedAd("unit"));
        Subscribe(*ads.back(), recorder, std::to_string(i));
        ads.back()->LoadAd({});
    }
    clock.Advance(1.99);
    service.Settle();
    EXPECT_TRUE(recorder.Events().empty());
    clock.Advance(0.01);
    service.Settle();
    const std::vector<std::string> events = recorder.Events();
    EXPECT_EQ(events.size(), static_cast<std::size_t>(count));
    // The i-th event has to belong to the i-th advert, so loads that fall due together must
    // complete in the order they were asked for. IsLoaded must agree with the event: true after
    // "loaded", false after either failure.
    for (std::size_t i = 0; i < events.size(); ++i) {
        const bool loaded = events[i] == std::to_string(i) + " loaded";
        EXPECT_TRUE(loaded || events[i] == std::to_string(i) + " failed No fill." ||
                    events[i] == std::to_string(i) + " failed Timeout.")
            << events[i];
        EXPECT_EQ(ads[i]->IsLoaded(), loaded) << i;
    }
    EXPECT_TRUE(recorder.AllOffThread(std::this_thread::get_id()));
    return events;
}

std::size_t Ending(const std::vector<std::string>& events, const std::string& end) {
    return static_cast<std::size_t>(std::count_if(
        events.begin(), events.end(), [&](const std::string& e) { return e.ends_with(end); }));
}

std::size_t Filled(const std::vector<std::string>& events) {
    return Ending(events, " loaded");
}

TEST(AdNetworkServiceTest, LoadsCompleteAfterTheLatencyOnItsThreadFilledAtTheRate) {
    EXPECT_EQ(Filled(LoadAll(Settings(1.0f), 20)), 20u);
    EXPECT_EQ(Filled(LoadAll(Settings(0.0f), 20)), 0u);
    const std::vector<std::string> mixed = LoadAll(Settings(0.5f), 40);
    // Half of 40 is 20; the bounds leave room for an uneven draw, which the seed keeps the same
    // from run to run.
    EXPECT_GT(Filled(mixed), 10u);
    EXPECT_LT(Filled(mixed), 30u);
    // Both messages turn up, and the same seed draws the same adverts.
    EXPECT_GT(Ending(mixed, " No fill."), 0u);
    EXPECT_GT(Ending(mixed, " Timeout."), 0u);
    EXPECT_EQ(LoadAll(Settings(0.5f), 40), mixed);
}

// With load false the advert is shown without ever being loaded. atOnce is expected right after
// Show and still at 9.99 s; afterWatching is what the last 0.01 s adds.
struct ShowCase {
    const char* name;
    float earlyCloseShare;
    bool load;
    std::vector<std::string> atOnce;
    std::vector<std::string> afterWatching;
};

class AdNetworkShowTest : public ::testing::TestWithParam<ShowCase> {};

TEST_P(AdNetworkShowTest, AShownAdvertOpensAtOnceAndEndsAfterTheWatchTime) {
    const ShowCase& c = GetParam();
    testing_support::TestAdClock clock;
    AdNetworkService service(Settings(1.0f, c.earlyCloseShare), clock.Clock());
    Recorder recorder;
    const std::shared_ptr<RewardedAd> ad = service.CreateRewardedAd("unit");
    if (c.load) {
        ad->LoadAd({});
        clock.Advance(2.0);
        service.Settle();
    }
    // Subscribing after the load keeps "ad loaded" out of the record, so the expected lists begin
    // with what Show raises.
    Subscribe(*ad, recorder, "ad");
    ad->Show();
    service.Settle();
    EXPECT_EQ(recorder.Events(), c.atOnce);
    EXPECT_FALSE(ad->IsLoaded());
    clock.Advance(9.99);
    service.Settle();
    EXPECT_EQ(recorder.Events(), c.atOnce);
    clock.Advance(0.01);
    service.Settle();
    std::vector<std::string> all = c.atOnce;
    all.insert(all.end(), c.afterWatching.begin(), c.afterWatching.end());
    EXPECT_EQ(recorder.Events(), all);
    EXPECT_TRUE(recorder.AllOffThread(std::this_thread::get_id()));
}

// An early close shows in the missing reward, not in the time: "ad closed" must still be absent at
// 9.99 s.
INSTANTIATE_TEST_SUITE_P(
    Views, AdNetworkShowTest,
    ::testing::Values(
        ShowCase{"WatchedThrough", 0.0f, true, {"ad opening"}, {"ad reward", "ad closed"}},
        ShowCase{"ClosedEarly", 1.0f, true, {"ad opening"}, {"ad closed"}},
        ShowCase{
            "NotLoaded", 0.0f, false, {"ad failed to show: The ad is not ready to be shown."}, {}}),
    [](const ::testing::TestParamInfo<ShowCase>& info) { return std::string(info.param.name); });

TEST(AdNetworkServiceTest, InitialisesItsAdaptersAndDismissesTheTestSuite) {
    AdNetworkSettings settings = Settings(1.0f);
    settings.readyAdapters = {"Ready"};
    settings.unreadyAdapters = {"Waiting"};
    testing_support::TestAdClock clock;
    AdNetworkService service(settings, clock.Clock());
    std::mutex mutex;
    std::map<std::string, bool> adapters;
    bool dismissed = false;
    service.Initialize([&](const engine::InitializationStatus& status) {
        const std::lock_guard lock(mutex);
        adapters = status.adapterReady;
    });
    service.OnMediationTestSuiteDismissed.Subscribe([&] {
        const std::lock_guard lock(mutex);
        dismissed = true;
    });
    service.ShowMediationTestSuite();
    // The adapters have reported by 2 s, the latency, with the dismissal still to come; 8 s more
    // make 10 s, the watch time, and by then it has been raised.
    clock.Advance(2.0);
    service.Settle();
    {
        // The lock ends with this block because the handlers take the same mutex: held through the
        // next Settle, it could leave handler and test waiting for each other.
        const std::lock_guard lock(mutex);
        EXPECT_EQ(adapters, (std::map<std::string, bool>{{"Ready", true}, {"Waiting", false}}));
        EXPECT_FALSE(dismissed);
    }
    clock.Advance(8.0);
    service.Settle();
    const std::lock_guard lock(mutex);
    EXPECT_TRUE(dismissed);
}

}  // namespace

TEST(AdNetworkServiceTest, TheTestSuiteListsInitialisationTestDevicesAndTheStandingAdverts) {
    AdNetworkSettings settings = Settings(1.0f);
    settings.readyAdapters = {"Ready"};
    settings.unreadyAdapters = {"Waiting"};
    testing_support::TestAdClock clock;
    AdNetworkService service(settings, clock.Clock());
    EXPECT_EQ(service.MediationTestSuiteLines(),
              (std::vector<std::string>{"not initialised yet", "no test devices", "no adverts"}));

    service.SetRequestConfiguration({{"SIMULATOR", "device-one"}});
    service.Initialize([](const engine::InitializationStatus&) {});
    const std::shared_ptr<RewardedAd> loaded = service.CreateRewardedAd("reward-unit");
    loaded->LoadAd({});
    const std::shared_ptr<engine::InterstitialAd> waiting = service.CreateInterstitialAd("inter");
    const std::shared_ptr<engine::BannerView> destroyed =
        service.CreateBannerView("banner-unit", engine::AdSize::Banner, engine::AdPosition::Bottom);
    destroyed->Destroy();
    service.CreateRewardedAd("dropped");  // nobody keeps it, so it is gone at once
    clock.Advance(2.0);
    service.Settle();
    EXPECT_EQ(service.MediationTestSuiteLines(),
              (std::vector<std::string>{
                  "initialised; adapters: Ready (ready) Waiting (not ready)",
                  "test devices: SIMULATOR device-one", "rewarded reward-unit: loaded",
                  "interstitial inter: not loaded", "banner banner-unit: destroyed"}));

    // Showing it writes the same lines to the log.
    testing_support::LogCapture log;
    service.ShowMediationTestSuite();
    ASSERT_EQ(log.Lines().size(), 5u);
    EXPECT_EQ(log.Lines()[2], "advert test suite: rewarded reward-unit: loaded");
}
