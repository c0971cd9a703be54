#pragma once

#include <vector>

namespace game {

// A cake on the stack, in world units, and the share of the way to the hand's x it covers in a
// frame (1 for the cake at the hand, less the further ahead it rides).
struct StackCake {
    float x = 0.0f;
    float z = 0.0f;
    float wealth = 1.0f;
    float followShare = 1.0f;
};

// The stack and the hand as the autopilot plans with them.
struct StackView {
    // Game time of the state below, which the recorded paths of moving obstacles count in.
    double time = 0.0;
    // The frame time the follow shares are per.
    float frameTime = 1.0f / 60.0f;
    float handX = 0.0f;
    float handZ = 0.0f;
    float handHalfWidth = 1.0f;
    // Forward speed of the stack, units per second.
    float speed = 20.0f;
    float maxHandX = 7.0f;
    // How fast the finger moves the hand, units per second.
    float dragSpeed = 40.0f;
    // The size of a cake's volume, and where the next one to join the stack rides.
    float cakeHalfWidth = 1.3f;
    float cakeHalfDepth = 1.3f;
    float cakeTop = 1.1f;
    float spacing = 4.0f;
    // Stacked cakes in stack order, the one at the hand first.
    std::vector<StackCake> cakes;
    // What each further cake would follow with, for cakes that join during a plan: entry k is
    // the share of the stack's cake k (continuing past `cakes`).
    std::vector<float> followShares;
    // The score board's bonus for the n-th stacked cake (n from 1), entry n - 1; 0 beyond.
    std::vector<float> cakeBonus;
};

}  // namespace game
