#pragma once

#include <string>
#include <vector>

namespace engine {

// The value at or below which `share` (0 to 1) of the values lie, by nearest rank: always one
// of the values, so a 99th percentile of a run with one long frame names that frame. 0 for none.
double Percentile(std::vector<double> values, double share);

// What a run's frames cost, gathered frame by frame and summed up at its end.
class FrameTimings {
  public:
    struct Summary {
        int frames = 0;
        double median = 0.0;  // seconds
        double p95 = 0.0;
        double p99 = 0.0;
        int drawnFrames = 0;
        double drawCalls = 0.0;  // per drawn frame
        double triangles = 0.0;
    };

    void AddFrame(double seconds);
    // A frame that drew: what it cost the GPU in calls and triangles.
    void AddDrawn(int drawCalls, long long triangles);

    Summary Summarise() const;
    // One line for the log, such as "600 frames: median 13.2 ms, ...".
    std::string Line() const;

  private:
    std::vector<double> seconds_;
    int drawnFrames_ = 0;
    long long drawCalls_ = 0;
    long long triangles_ = 0;
};

}  // namespace engine
