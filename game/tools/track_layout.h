#pragma once

#include <vector>

#include "game/tools/mover_path.h"

namespace game {

// What a stretch of road does to a cake that runs into it.
enum class FeatureKind {
    Gate,      // adds `gain` to the cake's wealth
    SellGate,  // takes the cake out of the stack for its wealth
    Obstacle,  // destroys the cake and scatters the cakes ahead of it
    Hole,      // drops the cake, likewise
    Spike,     // destroys the first cake only, likewise, and knocks the stack back
    FreeCake,  // joins the stack at its front
};

// One thing on the road, in world units: the box it covers across and along the road, and how
// low it reaches (a swinging head passes over the cakes when it is high).
struct TrackFeature {
    FeatureKind kind = FeatureKind::Gate;
    float xMin = 0.0f;
    float xMax = 0.0f;
    float zMin = 0.0f;
    float zMax = 0.0f;
    float yMin = 0.0f;
    float gain = 0.0f;
    // Index into TrackLayout::movers for a feature whose box moves; -1 for one that stands.
    int mover = -1;
};

// The open level's road as the autopilot sees it: its features ordered by where they begin,
// and the recorded paths of those that move.
struct TrackLayout {
    std::vector<TrackFeature> features;
    std::vector<MoverPath> movers;
};

}  // namespace game
