#include "game/ads/ad_manager.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/ads/device_id.h"
#include "game/ui/ui_helper.h"

namespace game {

namespace {

void Notice(const char* text) {
    UIHelper::Notify(text, UIHelper::PopupMode::WithSlideUp);
}

}  // namespace

void AdManager::Awake() {
    if (Instance) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
    DontDestroyOnLoad(gameObject());
}

void AdManager::ShowAd(RewardHandler onAdReward, RewardType type) {
    AdRewardEvent = std::move(onAdReward);
    rewardType = type;
    HandleAdReward();
}

void AdManager::ShowMediationTestSuite() {
    // The advert network's own panel; this build has no network adapter to open it through.
    engine::Log::Info("the mediation test suite needs the advert network adapter");
}

std::string AdManager::GetDeviceID() {
    return AdvertisingDeviceId(engine::World::Current().dataFolder());
}

void AdManager::HandleAdReward() {
    if (AdRewardEvent) {
        // A copy: the handler may ask for the next advert, which replaces the stored one.
        const RewardHandler handler = AdRewardEvent;
        handler(rewardType);
    }
}

void AdManager::HandleAdError(const std::string&, bool isCached) {
    // Adverts loaded ahead of time fail unseen; only one the player waits for says so.
    if (!isCached) {
        Notice("Ad Error");
    }
}

void AdManager::HandleNotCompleteViewed() {
    Notice("Not Complete View");
}

void AdManager::HandleMandatoryAdOpened() {
    engine::Log::Info("Mandatory Ad Opened. Reset parameters.");
}

void AdManager::HandleNoAdAvailable() {
    Notice("Ad Not Ready");
}

void AdManager::HandleNoNetwork() {
    Notice("No Internet Access");
}

}  // namespace game
