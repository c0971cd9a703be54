#include "game/ads/ad_mob_manager.h"

#include <algorithm>
#include <exception>

#include "engine/core/frame_executor.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/reflect/component_builder.h"
#include "engine/reflect/field_codec.h"
#include "engine/reflect/json_excerpt.h"
#include "engine/sdk/ad_network_service.h"
#include "engine/sdk/ad_network_simulation.h"
#include "engine/sdk/banner_view.h"
#include "engine/sdk/interstitial_ad.h"
#include "engine/sdk/rewarded_ad.h"
#include "game/execution_order.h"

namespace game {

using engine::Log;

// Carries work from the network's thread to the frame loop. It is small and copied into each
// handler, so it can outlive the adapter; the world's executor, held by plain pointer, has to
// outlive it.
class AdMobManager::Relay {
  public:
    // Reads the current world, so a relay is built on the game's side, before its copies go to the
    // network's thread.
    explicit Relay(AdMobManager& adapter)
        : executor_(&engine::World::Current().executor), adapter_(&adapter) {}

    // Called on the network's thread; `work` runs at the next frame's executor step, unless the
    // adapter is gone by then.
    void operator()(std::function<void(AdMobManager&)> work) const {
        // The adapter is resolved inside the posted work, not before posting, because it may be
        // destroyed while the work waits in the queue.
        executor_->Post([adapter = adapter_, work = std::move(work)] {
            if (AdMobManager* live = adapter.Get()) {
                work(*live);
            }
        });
    }
    // An event handler for the network's thread that runs `work` on the frame loop.
    std::function<void()> To(std::function<void(AdMobManager&)> work) const {
        return [relay = *this, work = std::move(work)] { relay(work); };
    }
    // For handlers that take the network's message. The text is copied into the posted work, since
    // the network's call has returned by the time it runs.
    std::function<void(std::string)> To(void (AdMobManager::*work)(const std::string&)) const {
        return [relay = *this, work](std::string message) {
            relay([work, message](AdMobManager& m) { (m.*work)(message); });
        };
    }

  private:
    engine::FrameExecutor* executor_;
    // Copied on the network's thread but only resolved on the frame loop.
    engine::Ref<AdMobManager> adapter_;
};

namespace {

constexpr const char* UnitIdPrefix = "ca-app-pub-";

// The caller must make sure that the text has at least from + count characters; IsUnitId checks
// the length first and relies on the short circuit.
bool Digits(const std::string& text, std::size_t from, std::size_t count) {
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(from),
                       text.begin() + static_cast<std::ptrdiff_t>(from + count),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// "ca-app-pub-" and a 16-digit publisher number, "/" and a 10-digit unit number.
bool IsUnitId(const std::string& id) {
    // The prefix fills positions 0 to 10, the publisher number 11 to 26, the slash 27 and the unit
    // number 28 to 37, which makes 38 characters.
    return id.size() == 38 && id.starts_with(UnitIdPrefix) && Digits(id, 11, 16) && id[27] == '/' &&
           Digits(id, 28, 10);
}

const char* Bool(bool value) {
    return value ? "True" : "False";
}

}  // namespace

// All six ids must be well formed, whether the test set or the live set is in use. The first bad
// one is logged with its field name and ends the check.
bool AdMobManager::CheckSettings() const {
    const std::pair<const char*, const std::string*> units[] = {
        {"ADUNIT_BANNER", &ADUNIT_BANNER},         {"ADUNIT_INTERSTITIAL", &ADUNIT_INTERSTITIAL},
        {"ADUNIT_REWARDED", &ADUNIT_REWARDED},     {"ADUNIT_TEST_BANNER", &ADUNIT_TEST_BANNER},
        {"ADUNIT_TEST_INTER", &ADUNIT_TEST_INTER}, {"ADUNIT_TEST_REWARD", &ADUNIT_TEST_REWARD},
    };
    for (const auto& [field, id] : units) {
        if (!IsUnitId(*id)) {
            Log::Error(
                "object \"%s\": AdMobManager.%s: %s is not a unit id "
                "(ca-app-pub-<16 digits>/<10 digits>); no adverts this run",
                engine::ObjectPath(*gameObject()).c_str(), field,
                engine::Shown(nlohmann::json(*id)).c_str());
            return false;
        }
    }
    return true;
}

void AdMobManager::Start() {
    rewardedVideoCompleteView = false;
    // Starting as cached means that an advert which loads before anyone asks to see it is kept,
    // not shown.
    rewardedVideoCached = true;
    if (!CheckSettings()) {
        return;
    }
    auto* network = GetComponent<engine::AdNetworkSimulation>();
    // Without the network component on this object, or without its service, the adapter stops here
    // and no events are connected.
    service_ = network != nullptr ? network->service() : nullptr;
    if (service_ == nullptr) {
        return;
    }
    // The test devices are set before Initialize, so the configuration is in place when the
    // network starts.
    service_->SetRequestConfiguration({{"SIMULATOR", TEST_DEVICE_1, TEST_DEVICE_2}});
    const Relay relay(*this);
    service_->Initialize([relay](const engine::InitializationStatus& status) {
        // The status is copied into the work, as the reference given by the network need not last
        // until the next frame.
        relay([status](AdMobManager& m) { m.HandleInitCompleteAction(status); });
    });
    service_->OnMediationTestSuiteDismissed.Subscribe(
        relay.To(&AdMobManager::HandleMediationTestSuiteDismissed));
}

// ISTEST picks between the test and live units for each type. A rewarded interstitial has no unit
// of its own here.
std::string AdMobManager::GetAdUnitId(AdTypeEnum type) const {
    switch (type) {
        case AdTypeEnum::Banner:
            return ISTEST ? ADUNIT_TEST_BANNER : ADUNIT_BANNER;
        case AdTypeEnum::Interstitial:
            return ISTEST ? ADUNIT_TEST_INTER : ADUNIT_INTERSTITIAL;
        case AdTypeEnum::RewardedVideo:
            return ISTEST ? ADUNIT_TEST_REWARD : ADUNIT_REWARDED;
        case AdTypeEnum::RewardedInterstitial:
            break;
    }
    return "";
}

// isCached matters for rewarded video alone: true keeps the advert for later, false shows it as
// soon as it loads. The other types ignore it.
void AdMobManager::RequestAd(AdTypeEnum type, bool isCached) {
    if (!active()) {
        return;
    }
    switch (type) {
        case AdTypeEnum::Banner:
            _RequestBannerAd();
            break;
        case AdTypeEnum::Interstitial:
            RequestInterstitialAds();
            break;
        case AdTypeEnum::RewardedVideo:
            rewardedVideoCached = isCached;
            // A reward earned in an earlier advert must not count for the one requested now.
            rewardedVideoCompleteView = false;
            RequestRewardedAds();
            break;
        case AdTypeEnum::RewardedInterstitial:
            break;
    }
}

// True means that a rewarded advert was on hand and has been told to show.
bool AdMobManager::ShowAd(AdTypeEnum type) {
    if (!active()) {
        return false;
    }
    switch (type) {
        case AdTypeEnum::RewardedVideo:
            return ShowRewardAd();
        case AdTypeEnum::Interstitial:
            // Whether one was on hand, the caller goes on as if none was: the advert's own
            // events say when it opens.
            ShowInterstitialAd();
            return false;
        default:
            return false;
    }
}

bool AdMobManager::ShowInterstitialAd() {
    if (!active()) {
        return false;
    }
    // The first loaded slot is used and emptied, which leaves room for the next request to fill
    // it.
    for (std::shared_ptr<engine::InterstitialAd>& slot : interstitialAd) {
        if (slot && slot->IsLoaded()) {
            slot->Show();
            slot->Destroy();
            slot.reset();
            return true;
        }
    }
    Log::Info("Interstitial video ad is not ready yet");
    // A request made by the game starts a new series of retries, even if the previous series ran
    // out.
    interstitialVideoFailCounter = 0;
    RequestInterstitialAds();
    return false;
}

bool AdMobManager::ShowRewardAd() {
    if (!active()) {
        return false;
    }
    // The slot gives up its hold right after Show. The events that follow carry their own weak
    // link to the advert and cope with its being gone.
    for (std::shared_ptr<engine::RewardedAd>& slot : rewardedAd) {
        if (slot && slot->IsLoaded()) {
            slot->Show();
            slot.reset();
            return true;
        }
    }
    Log::Info("Reward based video ad is not ready yet");
    rewardedAdFailCounter = 0;
    // The replacement is loaded as cached: the caller has been told false, so an advert must not
    // pop up by itself later.
    rewardedVideoCached = true;
    rewardedVideoCompleteView = false;
    RequestRewardedAds();
    return false;
}

void AdMobManager::ShowMediationTestSuite() {
    if (!active()) {
        // The reason was logged at start; the developer who asks now may have missed it.
        Log::Info("advert test suite: the adapter is off this run (see its error at start)");
        return;
    }
    service_->ShowMediationTestSuite();
}

void AdMobManager::HandleInitCompleteAction(const engine::InitializationStatus& status) {
    Log::Info("Init Complete Action.");
    for (const auto& [name, ready] : status.adapterReady) {
        Log::Info("Adapter: %s %s", name.c_str(), ready ? "is initialized." : "not ready.");
    }
}

void AdMobManager::HandleMediationTestSuiteDismissed() {
    Log::Info("HandleMediationTestSuiteDismissed event received");
}

void AdMobManager::HandleOnAdFailedToLoad(const std::string& message) {
    Log::Info("HandleFailedToReceiveAd event received with message: %s", message.c_str());
    // The wait runs as a coroutine, so a failed banner is asked for again after the delay without
    // holding up the frame. No counter limits these attempts.
    StartCoroutine(_RequestBannerLater());
}

engine::Routine AdMobManager::_RequestBannerLater() {
    co_await engine::WaitForSeconds(delayForBannerRequest);
    // Going through RequestAd checks again that the adapter is active, which may have changed
    // during the wait.
    RequestAd(AdTypeEnum::Banner, true);
}

void AdMobManager::_RequestBannerAd() {
    // The old banner is destroyed first, so that it is not left on screen when its pointer is
    // replaced.
    if (bannerView) {
        bannerView->Destroy();
    }
    bannerView = service_->CreateBannerView(GetAdUnitId(AdTypeEnum::Banner), engine::AdSize::Banner,
                                            engine::AdPosition::Bottom);
    // The failure handler starts a coroutine on the adapter and so needs the relay; the other
    // three write a log line and touch no adapter state.
    const Relay relay(*this);
    bannerView->OnAdLoaded.Subscribe([] { Log::Info("HandleAdLoaded event received"); });
    bannerView->OnAdFailedToLoad.Subscribe(relay.To(&AdMobManager::HandleOnAdFailedToLoad));
    bannerView->OnAdOpening.Subscribe([] { Log::Info("HandleAdOpened event received"); });
    bannerView->OnAdClosed.Subscribe([] { Log::Info("HandleAdClosed event received"); });
    // Loading starts after the handlers are connected, so an early result is not missed.
    bannerView->LoadAd(engine::AdRequest{});
}

// Fills the slots that hold no loaded advert and leaves loaded ones alone, so it can be called
// again after each close or failure.
void AdMobManager::RequestInterstitialAds() {
    const Relay relay(*this);
    for (std::shared_ptr<engine::InterstitialAd>& slot : interstitialAd) {
        if (slot && slot->IsLoaded()) {
            continue;
        }
        slot = service_->CreateInterstitialAd(GetAdUnitId(AdTypeEnum::Interstitial));
        // A successful load ends the run of failures, and later ones get the full number of
        // retries.
        slot->OnAdLoaded.Subscribe(
            relay.To([](AdMobManager& m) { m.interstitialVideoFailCounter = 0; }));
        // The network's message is dropped here, because the handler takes none; the member
        // function itself serves as the posted work.
        slot->OnAdFailedToLoad.Subscribe(
            [relay](std::string) { relay(&AdMobManager::HandleInterstitialFailedToLoad); });
        slot->OnAdOpening.Subscribe(
            relay.To([](AdMobManager& m) { m.OnInterstitialAdOpened.Invoke(); }));
        // Closing an advert starts loading the next, so that one is on hand for the following
        // show.
        slot->OnAdClosed.Subscribe(relay.To(&AdMobManager::RequestInterstitialAds));
        slot->LoadAd(engine::AdRequest{});
    }
}

// The counter is shared by the slots and counts failures in a row. With a limit of 3, the first
// three failures each request again and the fourth stops; a load or an unsuccessful
// ShowInterstitialAd sets it back to 0.
void AdMobManager::HandleInterstitialFailedToLoad() {
    Log::Info("Failed to load interstitial video.");
    if (interstitialVideoFailCounter < FailRequestCount) {
        Log::Info("Request new Interstitial video.");
        ++interstitialVideoFailCounter;
        RequestInterstitialAds();
    }
}

void AdMobManager::RequestRewardedAds() {
    for (std::size_t i = 0; i < rewardedAd.size(); ++i) {
        if (!rewardedAd[i] || !rewardedAd[i]->IsLoaded()) {
            CreateAndLoadRewardedAd(i);
        }
    }
}

void AdMobManager::CreateAndLoadRewardedAd(std::size_t index) {
    std::shared_ptr<engine::RewardedAd>& slot = rewardedAd[index];
    slot = service_->CreateRewardedAd(GetAdUnitId(AdTypeEnum::RewardedVideo));
    const Relay relay(*this);
    // Held weakly: the advert keeps its own handlers.
    const std::weak_ptr<engine::RewardedAd> sender = slot;
    slot->OnAdLoaded.Subscribe(relay.To(&AdMobManager::HandleRewardedAdLoaded));
    slot->OnAdFailedToLoad.Subscribe(relay.To(&AdMobManager::HandleRewardedAdFailedToLoad));
    slot->OnAdFailedToShow.Subscribe(relay.To(&AdMobManager::HandleRewardedAdFailedToShow));
    slot->OnUserEarnedReward.Subscribe([relay, sender] {
        // The weak pointer is locked on the frame loop. The temporary strong pointer lasts until
        // the handler returns, so the raw pointer stays valid during the call, even when the slot
        // is cleared in it; it is null if the advert has gone.
        relay([sender](AdMobManager& m) { m.HandleUserEarnedReward(sender.lock().get()); });
    });
    slot->OnAdClosed.Subscribe([relay, sender] {
        relay([sender](AdMobManager& m) { m.HandleRewardedAdClosed(sender.lock().get()); });
    });
    slot->LoadAd(engine::AdRequest{});
}

void AdMobManager::HandleRewardedAdLoaded() {
    rewardedAdFailCounter = 0;
    Log::Info("HandleRewardBasedVideoLoaded event received. isCached: %s",
              Bool(rewardedVideoCached));
    // Not cached means that the request was made to show the advert at once, so loading leads
    // straight to showing.
    if (!rewardedVideoCached) {
        ShowRewardAd();
    }
}

void AdMobManager::HandleRewardedAdFailedToLoad(const std::string& message) {
    Log::Info("Failed to load Rewarded video.");
    // Below the limit a new request is made and marked as cached, so the subscribers called
    // afterwards get isCached as true. Once the limit is reached, no request is made and they get
    // the flag as it stands.
    if (rewardedAdFailCounter < FailRequestCount) {
        Log::Info("Request new ad.");
        rewardedVideoCached = true;
        rewardedVideoCompleteView = false;
        ++rewardedAdFailCounter;
        RequestRewardedAds();
    }
    OnRewardedAdFailedToLoad.Invoke(message, rewardedVideoCached);
}

void AdMobManager::HandleRewardedAdFailedToShow(const std::string& message) {
    OnRewardedAdFailedToShow.Invoke(message, rewardedVideoCached);
    Log::Info("HandleRewardedAdFailedToShow event received with message: %s", message.c_str());
}

void AdMobManager::HandleUserEarnedReward(const engine::RewardedAd* sender) {
    // Set before the subscribers run and before the close event is handled, since
    // HandleRewardedAdClosed uses it to tell a finished advert from one that was broken off.
    rewardedVideoCompleteView = true;
    ClearRewardedSlot(sender);
    try {
        OnRewardedAdReward.Invoke();
    } catch (const std::exception& error) {
        // The reward is the player's whatever a subscriber does with it; the adapter goes on.
        Log::Error("a reward handler failed: %s", error.what());
    }
}

void AdMobManager::HandleRewardedAdClosed(const engine::RewardedAd* sender) {
    ClearRewardedSlot(sender);
    // Closing after a reward stays quiet; closing without one reports the advert as not completed.
    // The flag has to be read before it is reset for the next advert below.
    if (!rewardedVideoCompleteView) {
        OnRewardedAdNotCompleted.Invoke();
    }
    rewardedVideoCached = true;
    rewardedVideoCompleteView = false;
    // Requested after the slot is cleared and the flags are reset, so the new advert loads as a
    // cached one with no reward counted.
    RequestRewardedAds();
}

// The pointer serves as an identity to compare and is not dereferenced. Null, or an advert whose
// slot was already emptied when it was shown, changes nothing.
void AdMobManager::ClearRewardedSlot(const engine::RewardedAd* sender) {
    for (std::size_t i = 0; sender != nullptr && i < rewardedAd.size(); ++i) {
        if (rewardedAd[i].get() == sender) {
            rewardedAd[i].reset();
            Log::Info("Rewarded ad set to null : %zu", i);
        }
    }
}

void AdMobManager::Describe(engine::ComponentBuilder<AdMobManager>& type) {
    type.Field("ADUNIT_BANNER", &AdMobManager::ADUNIT_BANNER)
        .Field("ADUNIT_INTERSTITIAL", &AdMobManager::ADUNIT_INTERSTITIAL)
        .Field("ADUNIT_REWARDED", &AdMobManager::ADUNIT_REWARDED)
        .Field("ADUNIT_TEST_BANNER", &AdMobManager::ADUNIT_TEST_BANNER)
        .Field("ADUNIT_TEST_INTER", &AdMobManager::ADUNIT_TEST_INTER)
        .Field("ADUNIT_TEST_REWARD", &AdMobManager::ADUNIT_TEST_REWARD)
        .Field("TEST_DEVICE_1", &AdMobManager::TEST_DEVICE_1)
        .Field("TEST_DEVICE_2", &AdMobManager::TEST_DEVICE_2)
        .Method("ShowMediationTestSuite", &AdMobManager::ShowMediationTestSuite)
        .Requires({"AdNetworkSimulation"})
        .Order(PersistentOrder);
}

}  // namespace game
