#pragma once

#include <functional>
#include <utility>

#include "engine/core/behaviour.h"

namespace engine::tween_testing {

// Holds a float for Field and Float tweens and runs test code inside its own frame calls.
class Prop : public Behaviour {
  public:
    float value = 0.0f;
    std::function<void()> onUpdate;
    std::function<void()> onLateUpdate;

    void Update() override {
        if (onUpdate) {
            std::exchange(onUpdate, nullptr)();
        }
    }
    void LateUpdate() override {
        if (onLateUpdate) {
            std::exchange(onLateUpdate, nullptr)();
        }
    }
};

}  // namespace engine::tween_testing
