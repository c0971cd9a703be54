#pragma once

#include "engine/sdk/simulated_ad.h"

namespace engine {

// A full-screen advert between levels: it opens when shown and closes after the watch time.
class InterstitialAd : public SimulatedAd {
  public:
    using SimulatedAd::SimulatedAd;

    void Show();
};

}  // namespace engine
