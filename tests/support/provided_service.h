#pragma once

#include <utility>

#include "engine/core/world.h"

namespace testing_support {

// A service a test makes for its world: provided for as long as it stands and withdrawn when it
// goes, so that a world that outlives it (a fixture's engine is its base's) never reaches a
// freed one while it shuts down.
template <class T>
class ProvidedService {
  public:
    template <class... Args>
    explicit ProvidedService(engine::World& world, Args&&... args)
        : world_(world), service_(std::forward<Args>(args)...) {
        world_.Provide<T>(&service_);
    }
    ~ProvidedService() {
        if (world_.Service<T>() == &service_) {
            world_.Provide<T>(nullptr);
        }
    }
    ProvidedService(const ProvidedService&) = delete;
    ProvidedService& operator=(const ProvidedService&) = delete;

    T& operator*() { return service_; }
    const T& operator*() const { return service_; }
    T* operator->() { return &service_; }
    const T* operator->() const { return &service_; }

  private:
    engine::World& world_;
    T service_;
};

}  // namespace testing_support
