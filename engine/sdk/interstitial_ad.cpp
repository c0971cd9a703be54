/*
 * Plays one loaded advert; a call without one does nothing.
 */
#include "engine/sdk/interstitial_ad.h"

namespace engine {

void InterstitialAd::Show() {
    Play([this] { OnAdClosed.Raise(); });
}

}  // namespace engine
