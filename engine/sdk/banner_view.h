#pragma once

#include "engine/sdk/simulated_ad.h"

namespace engine {

// A banner strip at its place on the screen. It opens when the player taps it and closes when
// they come back, as a banner's landing page does.
class BannerView : public SimulatedAd {
  public:
    BannerView(AdNetworkService& service, std::string unitId, AdSize size, AdPosition position);

    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    // The player taps a loaded banner.
    void Click();

  private:
    const AdSize size_;
    const AdPosition position_;
};

}  // namespace engine
