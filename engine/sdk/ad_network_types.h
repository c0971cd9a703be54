#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

// What the advert SDK's calls take and give back. An ad request carries nothing yet: targeting
// is not simulated.
struct AdRequest {};

enum class AdSize { Banner };
enum class AdPosition { Bottom };

struct RequestConfiguration {
    std::vector<std::string> testDeviceIds;
};

// Mediation adapter class names to whether each is ready to serve.
struct InitializationStatus {
    std::map<std::string, bool> adapterReady;
};

// How the simulated network behaves; all times in seconds of the service's clock.
struct AdNetworkSettings {
    float latency = 1.0f;
    // The share of loads that fill, 0 to 1.
    float fillRate = 1.0f;
    // A failed load raises one of these; "No fill." when there are none.
    std::vector<std::string> errorMessages;
    float watchTime = 5.0f;
    // The share of rewarded adverts the viewer closes before the reward.
    float earlyCloseShare = 0.0f;
    std::uint64_t seed = 1;
    std::vector<std::string> readyAdapters;
    std::vector<std::string> unreadyAdapters;
};

}  // namespace engine
