/*
 * Keeps each frame's duration and running totals for drawn frames, then reduces them to
 * percentiles and averages. Line formats what Summarise returns, and Summarise gives Percentile a
 * fresh copy of the durations each time, because the selection there reorders its input.
 */
#include "engine/core/frame_timings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) {
        return 0.0;
    }
    // Ranks count from 1: ten values at share 0.95 give ceil(9.5) = 10, so index 9, the largest.
    // Share 0 gives rank 0, which is held at index 0.
    const double rank = std::ceil(std::clamp(share, 0.0, 1.0) * static_cast<double>(values.size()));
    const std::size_t index = rank < 1.0 ? 0 : static_cast<std::size_t>(rank) - 1;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index),
                     values.end());
    return values[index];
}

void FrameTimings::AddFrame(double seconds) {
    seconds_.push_back(seconds);
}

void FrameTimings::AddDrawn(int drawCalls, long long triangles) {
    ++drawnFrames_;
    drawCalls_ += drawCalls;
    triangles_ += triangles;
}

FrameTimings::Summary FrameTimings::Summarise() const {
    Summary summary;
    summary.frames = static_cast<int>(seconds_.size());
    summary.median = Percentile(seconds_, 0.5);
    summary.p95 = Percentile(seconds_, 0.95);
    summary.p99 = Percentile(seconds_, 0.99);
    summary.drawnFrames = drawnFrames_;
    // Without a drawn frame the averages stay 0 instead of dividing by zero.
    if (drawnFrames_ > 0) {
        summary.drawCalls = static_cast<double>(drawCalls_) / drawnFrames_;
        summary.triangles = static_cast<double>(triangles_) / drawnFrames_;
    }
    return summary;
}

std::string FrameTimings::Line() const {
    const Summary s = Summarise();
    char line[256];
    std::snprintf(line, sizeof line,
                  "%d frames: median %.2f ms, 95th percentile %.2f ms, 99th percentile %.2f ms; "
                  "per drawn frame (%d) %.1f draw calls, %.0f triangles",
                  s.frames, s.median * 1000.0, s.p95 * 1000.0, s.p99 * 1000.0, s.drawnFrames,
                  s.drawCalls, s.triangles);
    return line;
}

}  // namespace engine
