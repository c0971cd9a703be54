#include "game/ads/ad_manager.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/reflect/component_builder.h"
#include "game/ads/device_id.h"
#include "game/execution_order.h"
#include "game/ui/ui_helper.h"

namespace game {

namespace {

void Notice(const char* text) {
    UIHelper::Notify(text, UIHelper::PopupMode::WithSlideUp);
}

}  // namespace

void AdManager::Awake() {
    if (!Instance.Claim(*this)) {
        Destroy(gameObject());
        return;
    }
    adMobManager = GetComponent<AdMobManager>();
    DontDestroyOnLoad(gameObject());
}

void AdManager::OnDestroy() {
    Instance.Release(*this);
}

void AdManager::Start() {
    AdMobManager* adapter = adMobManager.Get();
    if (adapter == nullptr) {
        return;
    }
    // The callbacks hold a reference that is checked on each event, so one raised after this
    // component is gone does nothing.
    const engine::Ref<AdManager> self = this;
    const auto error = [self](const std::string& message, bool isCached) {
        if (self) {
            self->HandleAdError(message, isCached);
        }
    };
    adapter->OnRewardedAdFailedToLoad.Subscribe(error);
    adapter->OnRewardedAdFailedToShow.Subscribe(error);
    adapter->OnRewardedAdNotCompleted.Subscribe([self] {
        if (self) {
            self->HandleNotCompleteViewed();
        }
    });
    adapter->OnRewardedAdReward.Subscribe([self] {
        if (self) {
            self->HandleAdReward();
        }
    });
    adapter->OnInterstitialAdOpened.Subscribe([self] {
        if (self) {
            self->HandleMandatoryAdOpened();
        }
    });
}

// The handler runs before this returns, without going through the adapter, so callers must be
// ready for it at once.
void AdManager::ShowAd(RewardHandler onAdReward, RewardType type) {
    AdRewardEvent = std::move(onAdReward);
    rewardType = type;
    HandleAdReward();
}

void AdManager::ShowMediationTestSuite() {
    // The id a developer copies into the adapter's test devices to get test adverts here.
    engine::Log::Info("advert test suite: this device's id is %s", GetDeviceID().c_str());
    if (AdMobManager* adapter = adMobManager.Get()) {
        adapter->ShowMediationTestSuite();
    }
}

std::string AdManager::GetDeviceID() {
    return AdvertisingDeviceId(engine::World::Current().dataFolder());
}

void AdManager::HandleAdReward() {
    // With no handler stored, a reward event is ignored. The handler gets the purpose stored by
    // the latest ShowAd.
    if (AdRewardEvent) {
        // A copy: the handler may ask for the next advert, which replaces the stored one.
        const RewardHandler handler = AdRewardEvent;
        handler(rewardType);
    }
}

// The network's message is not shown to the player, who sees a fixed text.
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

void AdManager::Describe(engine::ComponentBuilder<AdManager>& type) {
    type.Method("ShowMediationTestSuite", &AdManager::ShowMediationTestSuite)
        .Order(PersistentOrder);
}

}  // namespace game
