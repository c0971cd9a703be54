#pragma once

#include <atomic>
#include <memory>

#include "engine/sdk/ad_network_service.h"

namespace testing_support {

// A clock for the advert network that moves only when the test says, read by the network's
// thread and the test alike.
class TestAdClock {
  public:
    engine::AdNetworkClock Clock() const {
        return [now = now_] { return now->load(); };
    }
    void Advance(double seconds) { now_->store(now_->load() + seconds); }

  private:
    std::shared_ptr<std::atomic<double>> now_ = std::make_shared<std::atomic<double>>(0.0);
};

}  // namespace testing_support
