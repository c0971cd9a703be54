#include "engine/sdk/ad_network_service.h"

#include <chrono>

#include "engine/core/log.h"
#include "engine/sdk/banner_view.h"
#include "engine/sdk/interstitial_ad.h"
#include "engine/sdk/rewarded_ad.h"

namespace engine {

// Run starts as soon as thread_ is initialised, so thread_ must be declared after the members Run
// uses.
AdNetworkService::AdNetworkService(AdNetworkSettings settings, AdNetworkClock clock)
    : settings_(std::move(settings)),
      clock_(std::move(clock)),
      random_(settings_.seed),
      thread_([this] { Run(); }) {}

AdNetworkService::~AdNetworkService() {
    {
        const std::lock_guard lock(mutex_);
        // Set under the lock, so the thread cannot miss it between testing the flag and going to
        // sleep. A task already running is finished before the join returns; queued ones are
        // dropped.
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

AdNetworkClock AdNetworkService::SteadyClock() {
    return [start = std::chrono::steady_clock::now()] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
}

void AdNetworkService::SetRequestConfiguration(RequestConfiguration configuration) {
    const std::lock_guard lock(mutex_);
    configuration_ = std::move(configuration);
}

RequestConfiguration AdNetworkService::requestConfiguration() const {
    const std::lock_guard lock(mutex_);
    return configuration_;
}

void AdNetworkService::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    InitializationStatus status;
    for (const std::string& name : settings_.readyAdapters) {
        status.adapterReady[name] = true;
    }
    for (const std::string& name : settings_.unreadyAdapters) {
        status.adapterReady[name] = false;
    }
    Schedule(settings_.latency,
             [this, status = std::move(status), onComplete = std::move(onComplete)] {
                 {
                     const std::lock_guard lock(mutex_);
                     initialized_ = status;
                 }
                 onComplete(status);
             });
}

std::shared_ptr<BannerView> AdNetworkService::CreateBannerView(std::string unitId, AdSize size,
                                                               AdPosition position) {
    auto ad = std::make_shared<BannerView>(*this, std::move(unitId), size, position);
    Track("banner", ad);
    return ad;
}

std::shared_ptr<InterstitialAd> AdNetworkService::CreateInterstitialAd(std::string unitId) {
    auto ad = std::make_shared<InterstitialAd>(*this, std::move(unitId));
    Track("interstitial", ad);
    return ad;
}

std::shared_ptr<RewardedAd> AdNetworkService::CreateRewardedAd(std::string unitId) {
    auto ad = std::make_shared<RewardedAd>(*this, std::move(unitId));
    Track("rewarded", ad);
    return ad;
}

void AdNetworkService::Track(const char* kind, std::weak_ptr<const SimulatedAd> ad) {
    const std::lock_guard lock(mutex_);
    // Adverts come and go all the game long (each one shown is replaced): the gone are dropped
    // as new ones come, so the list holds about what stands.
    std::erase_if(made_, [](const MadeAd& made) { return made.ad.expired(); });
    made_.push_back({kind, std::move(ad)});
}

void AdNetworkService::ShowMediationTestSuite() {
    for (const std::string& line : MediationTestSuiteLines()) {
        Log::Info("advert test suite: %s", line.c_str());
    }
    Schedule(settings_.watchTime, [this] { OnMediationTestSuiteDismissed.Raise(); });
}

std::vector<std::string> AdNetworkService::MediationTestSuiteLines() const {
    const std::lock_guard lock(mutex_);
    std::vector<std::string> lines;
    if (!initialized_) {
        lines.emplace_back("not initialised yet");
    } else {
        std::string line = "initialised; adapters:";
        for (const auto& [name, ready] : initialized_->adapterReady) {
            line.append(" ").append(name).append(ready ? " (ready)" : " (not ready)");
        }
        lines.push_back(initialized_->adapterReady.empty() ? "initialised; no adapters" : line);
    }
    std::string devices = "test devices:";
    for (const std::string& id : configuration_.testDeviceIds) {
        devices.append(" ").append(id);
    }
    lines.push_back(configuration_.testDeviceIds.empty() ? "no test devices" : devices);
    std::size_t standing = 0;
    for (const MadeAd& made : made_) {
        if (const std::shared_ptr<const SimulatedAd> ad = made.ad.lock()) {
            const char* state = ad->IsDestroyed() ? "destroyed"
                                : ad->IsLoaded()  ? "loaded"
                                                  : "not loaded";
            lines.push_back(std::string(made.kind) + " " + ad->unitId() + ": " + state);
            ++standing;
        }
    }
    if (standing == 0) {
        lines.emplace_back("no adverts");
    }
    return lines;
}

void AdNetworkService::Settle() {
    std::unique_lock lock(mutex_);
    wake_.notify_all();
    // A running task has already left the queue, hence the separate flag. Calling this from within
    // a task would wait for that task itself.
    idle_.wait(lock, [this] { return stopping_ || (!running_ && !HasDueTask()); });
}

void AdNetworkService::Schedule(float delay, std::function<void()> task) {
    {
        const std::lock_guard lock(mutex_);
        // The running number keeps tasks due at the same moment apart and in the order they were
        // scheduled.
        tasks_.emplace(std::make_pair(clock_() + delay, nextTask_++), std::move(task));
    }
    wake_.notify_all();
}

bool AdNetworkService::DrawFill() {
    return random_.Value() < settings_.fillRate;
}

std::string AdNetworkService::DrawError() {
    if (settings_.errorMessages.empty()) {
        return "No fill.";
    }
    const int count = static_cast<int>(settings_.errorMessages.size());
    return settings_.errorMessages[static_cast<std::size_t>(random_.Range(0, count))];
}

bool AdNetworkService::DrawEarlyClose() {
    return random_.Value() < settings_.earlyCloseShare;
}

// The caller must hold the mutex, as Settle and Run do.
bool AdNetworkService::HasDueTask() const {
    return !tasks_.empty() && tasks_.begin()->first.first <= clock_();
}

void AdNetworkService::Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (HasDueTask()) {
            // Taken out of the queue before unlocking, since the task may schedule another that
            // becomes the first entry.
            std::function<void()> task = std::move(tasks_.begin()->second);
            tasks_.erase(tasks_.begin());
            running_ = true;
            lock.unlock();
            task();
            // Released outside the lock: it may hold the last owner of an advert.
            task = nullptr;
            lock.lock();
            running_ = false;
            continue;
        }
        // Reached only when nothing is due, so a waiting Settle can test its condition again.
        idle_.notify_all();
        if (tasks_.empty()) {
            wake_.wait(lock);
        } else {
            // A test clock moves on its own; Settle wakes the thread when it has.
            wake_.wait_for(lock,
                           std::chrono::duration<double>(tasks_.begin()->first.first - clock_()));
        }
    }
}

}  // namespace engine
