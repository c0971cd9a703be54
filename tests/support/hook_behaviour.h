#pragma once

#include <functional>
#include <utility>

#include "engine/core/behaviour.h"

namespace testing_support {

// Runs a call once, in the next update of its object: a way for a test to act from inside a
// frame.
class Hook : public engine::Behaviour {
  public:
    std::function<void()> onNextUpdate;
    void Update() override {
        if (onNextUpdate) {
            std::exchange(onNextUpdate, nullptr)();
        }
    }
};

}  // namespace testing_support
