#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/random_generator.h"
#include "engine/sdk/ad_network_types.h"
#include "engine/sdk/sdk_event.h"

namespace engine {

class BannerView;
class InterstitialAd;
class RewardedAd;
class SimulatedAd;

// Seconds on some monotonic scale; read from both the frame loop and the service's thread.
using AdNetworkClock = std::function<double()>;

// Stand-in for the advertising SDK: a service with a thread of its own that completes loads
// after the configured latency, fills them at the configured rate and plays shown adverts for
// the watch time, raising every event of its adverts on that thread. Its random draws happen on
// that thread in the order tasks fall due, so a seed and a clock give the same adverts every
// run. The adverts it makes must not outlive it.
class AdNetworkService {
  public:
    AdNetworkService(AdNetworkSettings settings, AdNetworkClock clock);
    // Stops the thread; tasks not yet due are dropped unseen.
    ~AdNetworkService();
    AdNetworkService(const AdNetworkService&) = delete;
    AdNetworkService& operator=(const AdNetworkService&) = delete;

    // Real time: what the game runs on.
    static AdNetworkClock SteadyClock();

    void SetRequestConfiguration(RequestConfiguration configuration);
    RequestConfiguration requestConfiguration() const;
    // Completes after the latency with every configured adapter and whether it is ready.
    void Initialize(std::function<void(const InitializationStatus&)> onComplete);

    std::shared_ptr<BannerView> CreateBannerView(std::string unitId, AdSize size,
                                                 AdPosition position);
    std::shared_ptr<InterstitialAd> CreateInterstitialAd(std::string unitId);
    std::shared_ptr<RewardedAd> CreateRewardedAd(std::string unitId);

    // The network's own panel for a developer, which the stand-in writes to the log, one line
    // each (MediationTestSuiteLines); the tester dismisses it after the watch time.
    void ShowMediationTestSuite();
    SdkEvent<> OnMediationTestSuiteDismissed;
    // Whether initialisation completed and how each adapter came up, the test devices, and
    // every advert made here that still stands: its kind, its unit and whether it is loaded.
    std::vector<std::string> MediationTestSuiteLines() const;

    // Blocks until no task is due at the clock's time and none is running: after advancing a
    // test clock, everything due has been raised.
    void Settle();

    // For the adverts: `task` runs on the service's thread `delay` seconds from now.
    void Schedule(float delay, std::function<void()> task);
    const AdNetworkSettings& settings() const { return settings_; }
    // Only on the service's thread: whether a load fills, and the error of one that does not.
    bool DrawFill();
    std::string DrawError();
    bool DrawEarlyClose();

  private:
    struct MadeAd {
        const char* kind;
        std::weak_ptr<const SimulatedAd> ad;
    };

    void Run();
    bool HasDueTask() const;
    void Track(const char* kind, std::weak_ptr<const SimulatedAd> ad);

    const AdNetworkSettings settings_;
    const AdNetworkClock clock_;
    RandomGenerator random_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    // By due time, then by order of scheduling.
    std::map<std::pair<double, std::uint64_t>, std::function<void()>> tasks_;
    std::uint64_t nextTask_ = 0;
    bool running_ = false;
    bool stopping_ = false;
    RequestConfiguration configuration_;
    // Set on the service's thread as initialisation completes.
    std::optional<InitializationStatus> initialized_;
    std::vector<MadeAd> made_;
    // Last: it starts once everything it reads stands.
    std::thread thread_;
};

}  // namespace engine
