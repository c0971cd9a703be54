#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "engine/sdk/ad_network_types.h"
#include "engine/sdk/sdk_event.h"

namespace engine {

class AdNetworkService;

// What every advert of the network shares: a unit, a load that completes on the service's
// thread after the latency (filled or not, as the service draws), and the events of opening
// and closing. Subscribe before loading: events are raised on the service's thread.
class SimulatedAd : public std::enable_shared_from_this<SimulatedAd> {
  public:
    SimulatedAd(AdNetworkService& service, std::string unitId);
    virtual ~SimulatedAd() = default;
    SimulatedAd(const SimulatedAd&) = delete;
    SimulatedAd& operator=(const SimulatedAd&) = delete;

    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return loaded_; }
    // A destroyed advert completes no load and shows no more; one already on screen plays on,
    // as the player is watching it.
    void Destroy() { destroyed_ = true; }
    bool IsDestroyed() const { return destroyed_; }
    const std::string& unitId() const { return unitId_; }

    SdkEvent<> OnAdLoaded;
    SdkEvent<std::string> OnAdFailedToLoad;
    SdkEvent<> OnAdOpening;
    SdkEvent<> OnAdClosed;

  protected:
    // On the service's thread: opens now and calls `finish` after the watch time. False, and
    // nothing plays, when there is no loaded advert to show; the advert is spent either way.
    bool Play(std::function<void()> finish);
    AdNetworkService& service() { return service_; }

  private:
    AdNetworkService& service_;
    const std::string unitId_;
    std::atomic<bool> loaded_ = false;
    std::atomic<bool> destroyed_ = false;
};

}  // namespace engine
