#pragma once

#include <functional>
#include <utility>

#include "engine/core/behaviour.h"

namespace engine::tween_testing {

// Holds a float for Field, Float and accessor tweens and runs test code inside its own frame calls.
class Prop : public Behaviour {
  public:
    float value = 0.0f;
    std::function<void()> onUpdate;
    std::function<void()> onLateUpdate;

    // For accessor tweens.
    static float Value(const Prop& prop) { return prop.value; }
    static void SetValue(Prop& prop, float value) { prop.value = value; }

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
