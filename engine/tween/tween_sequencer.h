#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/tween/tween_pool.h"
#include "engine/tween/tween_table.h"

namespace engine {

class TweenValues;

// The timing of sequences: where each step sits in a cycle, how cycles follow each other forth
// or back, and which step callbacks are due. Sequence records keep the index of their data here
// in `extra`; running the callbacks and retiring records is the manager's.
class TweenSequencer {
  public:
    using Callbacks = std::vector<std::function<void()>>;

    struct Step {
        enum class State : std::uint8_t { AtStart, Running, AtEnd };
        TweenKey tween;
        double start = 0.0;
        double span = 0.0;
        State state = State::AtStart;
    };

    // Steps are looked up in `table` and written through `values`; their callbacks are copied
    // from `callbacks` when they become due.
    TweenSequencer(TweenTable& table, TweenValues& values,
                   const TweenPool<std::function<void()>>& callbacks);
    TweenSequencer(const TweenSequencer&) = delete;
    TweenSequencer& operator=(const TweenSequencer&) = delete;

    std::uint32_t Add();
    void Remove(std::uint32_t index);
    void Clear();

    const std::vector<Step>& Steps(const TweenRecord& sequence) const;
    // Seconds into the cycle where everything added so far has ended, and where the step added
    // last starts.
    double End(const TweenRecord& sequence) const;
    double LastStart(const TweenRecord& sequence) const;
    // `tween`, the key of `step`, starts at `at` plus its own delay.
    void Append(TweenRecord& sequence, const TweenRecord& step, TweenKey tween, double at);
    void ThenWait(TweenRecord& sequence, float seconds);
    void WaitFirst(TweenRecord& sequence, float seconds);

    // Advances a sequence by a frame; queues in `fired` the callbacks of the steps that end on
    // the way. Returns whether the sequence came to its end.
    bool Advance(TweenRecord& sequence, float deltaTime, Callbacks& fired);
    // Drives a sequence to the end of its last cycle (of the current one, when it loops forever).
    void MoveToEnd(TweenRecord& sequence, Callbacks& fired);

  private:
    struct Data {
        std::vector<Step> steps;
        double length = 0.0;  // of one cycle
        double lastStart = 0.0;
        std::int64_t cycle = 0;
    };

    // Drives a sequence to `position` of cycle `cycle`, completing the cycles before it.
    void Move(TweenRecord& s, std::int64_t cycle, double position, Callbacks& fired);
    void DriveForward(Data& data, double position, Callbacks& fired);
    void DriveBackward(Data& data, double position);
    // A step at `local` seconds into its own span (its own cycles included).
    void ApplyLocal(const TweenRecord& r, Component* c, double local);

    TweenTable& table_;
    TweenValues& values_;
    const TweenPool<std::function<void()>>& callbacks_;
    TweenPool<Data> sequences_;
};

}  // namespace engine
