#pragma once

#include "engine/sdk/simulated_ad.h"

namespace engine {

// A full-screen advert that pays the player for watching it through: after the watch time it
// earns the reward and closes, or (the configured share of views) closes before the reward.
class RewardedAd : public SimulatedAd {
  public:
    using SimulatedAd::SimulatedAd;

    // An advert that is not loaded (or destroyed) fails to show, on the service's thread.
    void Show();

    SdkEvent<std::string> OnAdFailedToShow;
    SdkEvent<> OnUserEarnedReward;
};

}  // namespace engine
