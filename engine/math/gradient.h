#pragma once

#include <vector>

#include "engine/math/types.h"

namespace engine {

// A designer's colour ramp: colour keys at times from 0 to 1. Some readers blend between the
// keys; others use the keys alone as a palette.
struct Gradient {
    struct ColorKey {
        Color color;
        float time = 0.0f;

        bool operator==(const ColorKey&) const = default;
    };

    std::vector<ColorKey> colorKeys;

    bool operator==(const Gradient&) const = default;
};

}  // namespace engine
