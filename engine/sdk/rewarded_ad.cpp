/*
 * Plays a rewarded advert, raising the reward before the close.
 */
#include "engine/sdk/rewarded_ad.h"

#include "engine/sdk/ad_network_service.h"

namespace engine {

void RewardedAd::Show() {
    const bool playing = Play([this] {
        if (!service().DrawEarlyClose()) {
            OnUserEarnedReward.Raise();
        }
        OnAdClosed.Raise();
    });
    if (!playing) {
        // `self` keeps the advert alive until the task runs, since the body uses a bare `this`.
        service().Schedule(0.0f, [self = shared_from_this(), this] {
            OnAdFailedToShow.Raise("The ad is not ready to be shown.");
        });
    }
}

}  // namespace engine
