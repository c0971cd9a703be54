/*
 * Plays a tapped banner through the shared Play, which refuses the tap when no load is ready.
 */
#include "engine/sdk/banner_view.h"

namespace engine {

BannerView::BannerView(AdNetworkService& service, std::string unitId, AdSize size,
                       AdPosition position)
    : SimulatedAd(service, std::move(unitId)), size_(size), position_(position) {}

void BannerView::Click() {
    Play([this] { OnAdClosed.Raise(); });
}

}  // namespace engine
