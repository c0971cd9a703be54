#pragma once

#include <functional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/reflect/component_builder_fwd.h"
#include "game/ads/ad_mob_manager.h"
#include "game/singleton.h"

namespace game {

// The one door to rewarded adverts. A caller hands over a reward handler and a purpose; the
// reward is delivered at once, inside ShowAd. The advert network's failures, which the adapter
// on the same object raises on the frame loop, become short notices. Lives on an object that
// survives every load.
class AdManager : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<AdManager>& type);

    enum class RewardType {
        Default = 0,
        MultiplyEndLevelMoney = 1,
        GetNewShopItem = 2,
        YourStoreItem = 3,
        MoneyFromAd = 4,
    };
    // Handlers may run after their caller is gone (a reward raised later by the network): they
    // hold what they need by Ref, never a raw pointer to a component.
    using RewardHandler = std::function<void(RewardType)>;

    inline static Singleton<AdManager> Instance;

    // The network adapter on this object, when it has one.
    engine::Ref<AdMobManager> adMobManager;
    RewardHandler AdRewardEvent;
    RewardType rewardType = RewardType::Default;

    void ShowAd(RewardHandler onAdReward, RewardType rewardType);
    // Mandatory adverts are not shown in this game.
    void ShowInterstitialAd() {}
    // Logs this install's device id, then opens the adapter's test suite.
    void ShowMediationTestSuite();
    // 32 lowercase hexadecimal digits naming this install for the advert network's test
    // devices; the same for every call on one install.
    static std::string GetDeviceID();

    // The ad network adapter's callback lists lead here.
    void HandleAdReward();
    void HandleAdError(const std::string& messge, bool isCached);
    void HandleNotCompleteViewed();
    void HandleMandatoryAdOpened();
    void HandleNoAdAvailable();
    void HandleNoNetwork();

    void Awake() override;
    void OnDestroy() override;
    // Subscribes the handlers above to the adapter's lists.
    void Start() override;
};

}  // namespace game
