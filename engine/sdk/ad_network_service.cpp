/*
 * Plays an advert network inside the process: requests become timed tasks, and outcomes are drawn
 * from settings and a seeded random source. Schedule queues a task by its due time, Run takes the
 * earliest on the service's own thread, and Settle blocks until nothing due is left. The mutex
 * guards the queue, the flags and the request configuration, but tasks run without it, so
 * callbacks arrive on that thread and may schedule more.
 */
#include "engine/sdk/ad_network_service.h"

#include <chrono>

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
        // A name in both lists ends up unready, as this assignment comes later.
        status.adapterReady[name] = false;
    }
    Schedule(settings_.latency, [status = std::move(status), onComplete = std::move(onComplete)] {
        onComplete(status);
    });
}

std::shared_ptr<BannerView> AdNetworkService::CreateBannerView(std::string unitId, AdSize size,
                                                               AdPosition position) {
    return std::make_shared<BannerView>(*this, std::move(unitId), size, position);
}

std::shared_ptr<InterstitialAd> AdNetworkService::CreateInterstitialAd(std::string unitId) {
    return std::make_shared<InterstitialAd>(*this, std::move(unitId));
}

std::shared_ptr<RewardedAd> AdNetworkService::CreateRewardedAd(std::string unitId) {
    return std::make_shared<RewardedAd>(*this, std::move(unitId));
}

void AdNetworkService::ShowMediationTestSuite() {
    Schedule(settings_.watchTime, [this] { OnMediationTestSuiteDismissed.Raise(); });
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
