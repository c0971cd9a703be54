#include "game/tools/mover_path.h"

#include <algorithm>
#include <cmath>

namespace game {

MoverPath::MoverPath(float cycle, float step) : cycle_(cycle), step_(step) {
    if (cycle_ > 0.0f && step_ > 0.0f) {
        const auto slots = static_cast<std::size_t>(std::ceil(cycle_ / step_));
        samples_.resize(slots);
        seen_.resize(slots, false);
    }
}

int MoverPath::Slot(double time) const {
    const double phase = std::fmod(time - origin_, static_cast<double>(cycle_));
    const double wrapped = phase < 0.0 ? phase + cycle_ : phase;
    const auto slot = static_cast<int>(std::floor(wrapped / step_ + 0.5));
    return slot % static_cast<int>(samples_.size());
}

void MoverPath::Observe(double time, const Reach& reach) {
    if (!seenAny_) {
        origin_ = time;
        envelope_ = reach;
        seenAny_ = true;
    }
    envelope_.xMin = std::min(envelope_.xMin, reach.xMin);
    envelope_.xMax = std::max(envelope_.xMax, reach.xMax);
    envelope_.yMin = std::min(envelope_.yMin, reach.yMin);
    if (!samples_.empty()) {
        const auto slot = static_cast<std::size_t>(Slot(time));
        samples_[slot] = reach;
        seen_[slot] = true;
    }
}

bool MoverPath::Covers(double from, double to, float below, float& xMin, float& xMax) const {
    if (!seenAny_) {
        return false;
    }
    const auto whole = [&] {
        xMin = envelope_.xMin;
        xMax = envelope_.xMax;
        return envelope_.yMin < below;
    };
    if (samples_.empty() || to - from >= cycle_) {
        return whole();
    }
    bool covers = false;
    xMin = 1e9f;
    xMax = -1e9f;
    const int count = static_cast<int>(samples_.size());
    const int first = Slot(from);
    const auto steps = static_cast<int>(std::ceil((to - from) / step_));
    for (int i = 0; i <= steps; ++i) {
        const auto slot = static_cast<std::size_t>((first + i) % count);
        if (!seen_[slot]) {
            return whole();
        }
        const Reach& r = samples_[slot];
        if (r.yMin < below) {
            covers = true;
            xMin = std::min(xMin, r.xMin);
            xMax = std::max(xMax, r.xMax);
        }
    }
    return covers;
}

}  // namespace game
