/*
 * Runs loads and views as tasks on the service's thread; the atomic flags carry the state between
 * it and the callers.
 */
#include "engine/sdk/simulated_ad.h"

#include "engine/sdk/ad_network_service.h"

namespace engine {

SimulatedAd::SimulatedAd(AdNetworkService& service, std::string unitId)
    : service_(service), unitId_(std::move(unitId)) {}

void SimulatedAd::LoadAd(const AdRequest&) {
    loaded_ = false;
    // The shared pointer keeps the advert alive until the task has run, so adverts must be held by
    // shared_ptr.
    service_.Schedule(service_.settings().latency, [self = shared_from_this()] {
        if (self->destroyed_) {
            return;
        }
        if (self->service_.DrawFill()) {
            self->loaded_ = true;
            self->OnAdLoaded.Raise();
        } else {
            self->OnAdFailedToLoad.Raise(self->service_.DrawError());
        }
    });
}

bool SimulatedAd::Play(std::function<void()> finish) {
    // The exchange tests and spends the load in one step, so two calls cannot both play it.
    if (destroyed_ || !loaded_.exchange(false)) {
        return false;
    }
    // Both from now, so that the view lasts the watch time whenever the thread gets to it.
    service_.Schedule(0.0f, [self = shared_from_this()] { self->OnAdOpening.Raise(); });
    service_.Schedule(service_.settings().watchTime,
                      [self = shared_from_this(), finish = std::move(finish)] { finish(); });
    return true;
}

}  // namespace engine
