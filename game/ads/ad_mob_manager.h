#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/reflect/component_builder_fwd.h"
#include "engine/sdk/ad_network_types.h"

namespace engine {
class AdNetworkService;
class BannerView;
class FrameExecutor;
class InterstitialAd;
class RewardedAd;
}  // namespace engine

namespace game {

// The game's side of the advert network: keeps a banner, two interstitials and three rewarded
// adverts loading ahead of need, retries failed loads, and turns the network's events into the
// five callback lists below. The network raises its events on its own thread; every handler
// here is handed to the frame loop first, so the adapter's state and its lists belong to the
// frame loop alone. Unit and test-device ids are content; with one that is not an id, or no
// usable network, the adapter stays off and the game plays without adverts.
class AdMobManager : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<AdMobManager>& type);

    enum class AdTypeEnum {
        Banner = 0,
        Interstitial = 1,
        RewardedVideo = 2,
        RewardedInterstitial = 3
    };

    // Failed loads in a row that are retried before the adapter waits for the next request.
    static constexpr int FailRequestCount = 10;
    static constexpr bool ISTEST = false;

    std::string ADUNIT_BANNER;
    std::string ADUNIT_INTERSTITIAL;
    std::string ADUNIT_REWARDED;
    std::string ADUNIT_TEST_BANNER;
    std::string ADUNIT_TEST_INTER;
    std::string ADUNIT_TEST_REWARD;
    std::string TEST_DEVICE_1;
    std::string TEST_DEVICE_2;

    // Raised on the frame loop only.
    engine::Event<std::string, bool> OnRewardedAdFailedToLoad;
    engine::Event<std::string, bool> OnRewardedAdFailedToShow;
    engine::Event<> OnRewardedAdNotCompleted;
    engine::Event<> OnRewardedAdReward;
    engine::Event<> OnInterstitialAdOpened;

    std::shared_ptr<engine::BannerView> bannerView;
    std::array<std::shared_ptr<engine::InterstitialAd>, 2> interstitialAd;
    std::array<std::shared_ptr<engine::RewardedAd>, 3> rewardedAd;
    // Whether the rewarded adverts being loaded are kept for later (true) or shown as soon as
    // one loads (the player asked and waits).
    bool rewardedVideoCached = true;
    bool rewardedVideoCompleteView = false;
    float delayForBannerRequest = 20.0f;
    int rewardedAdFailCounter = 0;
    int interstitialVideoFailCounter = 0;

    void Start() override;

    // Whether the adapter found its settings and the network usable at start.
    bool active() const { return service_ != nullptr; }
    std::string GetAdUnitId(AdTypeEnum type) const;
    void RequestAd(AdTypeEnum type, bool isCached);
    bool ShowAd(AdTypeEnum type);
    bool ShowInterstitialAd();
    bool ShowRewardAd();
    void ShowMediationTestSuite();

    void HandleInitCompleteAction(const engine::InitializationStatus& status);
    void HandleMediationTestSuiteDismissed();
    void HandleOnAdFailedToLoad(const std::string& message);

  private:
    // Hands work from the network's thread to the frame loop, for this adapter while it lives.
    class Relay;

    bool CheckSettings() const;
    void _RequestBannerAd();
    void RequestInterstitialAds();
    void RequestRewardedAds();
    void CreateAndLoadRewardedAd(std::size_t index);
    engine::Routine _RequestBannerLater();

    void HandleInterstitialFailedToLoad();
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void HandleRewardedAdFailedToShow(const std::string& message);
    void HandleUserEarnedReward(const engine::RewardedAd* sender);
    void HandleRewardedAdClosed(const engine::RewardedAd* sender);
    void ClearRewardedSlot(const engine::RewardedAd* sender);

    engine::AdNetworkService* service_ = nullptr;
};

}  // namespace game
