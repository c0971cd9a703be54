#pragma once

#include <vector>

namespace game {

// Where a volume reaches across the road and how low it comes.
struct Reach {
    float xMin = 0.0f;
    float xMax = 0.0f;
    float yMin = 0.0f;
};

// The path of a volume that repeats every `cycle` seconds of game time (a swinging hammer, a
// press, a sliding ball), recorded as it is seen frame by frame and foreseen from that record:
// the obstacle's own tweens need not be known. Until a phase has been seen, the volume may be
// anywhere it has been seen so far.
class MoverPath {
  public:
    // A cycle of 0 or less records nothing but the envelope of what was seen.
    MoverPath(float cycle, float step);

    void Observe(double time, const Reach& reach);
    // The part of the road the volume covers at some time within [from, to] while reaching below
    // `below`; false when it stays above that height throughout.
    bool Covers(double from, double to, float below, float& xMin, float& xMax) const;

  private:
    int Slot(double time) const;

    float cycle_;
    float step_;
    double origin_ = 0.0;
    bool seenAny_ = false;
    Reach envelope_;
    std::vector<Reach> samples_;
    std::vector<bool> seen_;
};

}  // namespace game
