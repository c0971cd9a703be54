/*
 * Keeps the timeline of each sequence and turns elapsed time into values written by its steps.
 * Advance works out the cycle and the position in it, Move completes the cycles passed on the way,
 * and DriveForward or DriveBackward brings each step to that position. A step's state records
 * where it was left, so finished steps are not written again. Step callbacks are collected in the
 * caller's list rather than run here, because they could change the records and step lists in use.
 */
#include "engine/tween/tween_sequencer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/tween/tween_values.h"

namespace engine {
namespace {

// Serves as the total length of an endless sequence and, as a position, as a point beyond every
// step: plus drives them all to their ends, minus back to their starts.
constexpr double Forever = std::numeric_limits<double>::infinity();

using State = TweenSequencer::Step::State;

}  // namespace

TweenSequencer::TweenSequencer(TweenTable& table, TweenValues& values,
                               const TweenPool<std::function<void()>>& callbacks)
    : table_(table), values_(values), callbacks_(callbacks) {}

std::uint32_t TweenSequencer::Add() {
    return sequences_.Add({});
}

void TweenSequencer::Remove(std::uint32_t index) {
    sequences_.Remove(index);
}

void TweenSequencer::Clear() {
    sequences_.Clear();
}

const std::vector<TweenSequencer::Step>& TweenSequencer::Steps(const TweenRecord& sequence) const {
    return sequences_[sequence.extra].steps;
}

double TweenSequencer::End(const TweenRecord& sequence) const {
    return sequences_[sequence.extra].length;
}

double TweenSequencer::LastStart(const TweenRecord& sequence) const {
    return sequences_[sequence.extra].lastStart;
}

void TweenSequencer::Append(TweenRecord& sequence, const TweenRecord& step, TweenKey tween,
                            double at) {
    // The step's delay is folded into its start, so it is part of the timeline and recurs in every
    // cycle.
    const double start = std::max(at, 0.0) + step.delay;
    // A step repeats within each cycle of its sequence; "forever" would never let it end.
    const double span = double(step.duration) * (step.loops < 0 ? 1 : step.loops);
    Data& data = sequences_[sequence.extra];
    data.steps.push_back({tween, start, span, State::AtStart});
    data.lastStart = start;
    // A step placed early never shortens the sequence. With length 3, a step from 1 to 2 leaves it
    // at 3, while one from 2 to 4 makes it 4.
    data.length = std::max(data.length, start + span);
    sequence.duration = static_cast<float>(data.length);
}

void TweenSequencer::ThenWait(TweenRecord& sequence, float seconds) {
    Data& data = sequences_[sequence.extra];
    // The wait acts as a step of its own. After a wait of 1 on a length of 2, a tween added
    // alongside starts at 2 and one added after starts at 3.
    data.lastStart = data.length;
    data.length += std::max(seconds, 0.0f);
    sequence.duration = static_cast<float>(data.length);
}

// Shifts everything already placed by the same gap, which keeps the steps' distances: starts of 0
// and 1 with a gap of 0.5 become 0.5 and 1.5. Steps added later are placed on the shifted
// timeline.
void TweenSequencer::WaitFirst(TweenRecord& sequence, float seconds) {
    const float gap = std::max(seconds, 0.0f);
    Data& data = sequences_[sequence.extra];
    for (Step& step : data.steps) {
        step.start += gap;
    }
    data.lastStart += gap;
    data.length += gap;
    sequence.duration = static_cast<float>(data.length);
}

bool TweenSequencer::Advance(TweenRecord& s, float deltaTime, Callbacks& fired) {
    s.played += deltaTime;
    const double local = s.played - s.delay;
    if (local < -TweenRecord::TimeSlack) {
        return false;
    }
    s.flags |= TweenRecord::Started;
    const double length = sequences_[s.extra].length;
    // A sequence without length ends on its first pass whatever its loop count, which also keeps
    // the division below away from zero.
    if (length <= TweenRecord::TimeSlack) {
        Move(s, 0, length, fired);
        return true;
    }
    const double total = s.loops < 0 ? Forever : length * s.loops;
    if (local + TweenRecord::TimeSlack >= total) {
        Move(s, s.loops - 1, length, fired);
        return true;
    }
    // Unlike a plain tween, played is not wound back, so the cycle comes from the total time. With
    // length 2 and local 5, the cycle is 2 and the position 1.
    const double cycle = std::floor((local + TweenRecord::TimeSlack) / length);
    Move(s, static_cast<std::int64_t>(cycle), std::max(local - cycle * length, 0.0), fired);
    return false;
}

void TweenSequencer::MoveToEnd(TweenRecord& s, Callbacks& fired) {
    const Data& data = sequences_[s.extra];
    // An endless sequence has no last cycle, so it goes to the end of the one it is in.
    const std::int64_t last = s.loops < 0 ? data.cycle : s.loops - 1;
    Move(s, last, data.length, fired);
}

void TweenSequencer::Move(TweenRecord& s, std::int64_t cycle, double position, Callbacks& fired) {
    Data& data = sequences_[s.extra];
    auto backward = [&s](std::int64_t c) { return s.mode == LoopMode::PingPong && (c & 1) != 0; };
    // Each cycle passed is played to its end, so a long frame that skips whole cycles still
    // collects the callbacks of the forward ones.
    while (data.cycle < cycle) {
        if (backward(data.cycle)) {
            DriveBackward(data, -Forever);
        } else {
            DriveForward(data, Forever, fired);
        }
        ++data.cycle;
        if (s.mode == LoopMode::Restart) {
            // Back to the values of the first run, the earliest step having the last word.
            for (auto step = data.steps.rbegin(); step != data.steps.rend(); ++step) {
                TweenRecord* r = table_.Find(step->tween);
                if (r != nullptr && (r->flags & TweenRecord::Started) != 0) {
                    values_.Write(*r, r->Target(), r->from);
                }
                step->state = State::AtStart;
            }
        } else if (!backward(data.cycle)) {
            for (Step& step : data.steps) {
                step.state = State::AtStart;
            }
        }
    }
    if (backward(data.cycle)) {
        // A backward cycle runs down the timeline: 0.5 into a cycle of length 2 is position 1.5.
        DriveBackward(data, data.length - position);
    } else {
        DriveForward(data, position, fired);
    }
}

// Steps are driven in the order they were added, so when two write the same value in one pass, the
// later one wins.
void TweenSequencer::DriveForward(Data& data, double position, Callbacks& fired) {
    for (Step& step : data.steps) {
        if (step.state == State::AtEnd || step.start > position + TweenRecord::TimeSlack) {
            continue;
        }
        TweenRecord* r = table_.Find(step.tween);
        if (r == nullptr) {
            continue;
        }
        Component* c = r->Target();
        const double local = position - step.start;
        if (local + TweenRecord::TimeSlack >= step.span) {
            values_.WriteEnd(*r, c);
            step.state = State::AtEnd;
            if (r->callback != TweenRecord::None && callbacks_[r->callback]) {
                // A copy: the step runs again next cycle, and its callback may add tweens.
                fired.push_back(callbacks_[r->callback]);
            }
        } else {
            if ((r->flags & TweenRecord::Started) == 0) {
                values_.Capture(*r, c);
            }
            ApplyLocal(*r, c, std::max(local, 0.0));
            step.state = State::Running;
        }
    }
}

// Walks the steps in reverse so that earlier ones have the last word on shared values. It collects
// no callbacks. A step whose end still lies at or before the position keeps its end state and is
// not written.
void TweenSequencer::DriveBackward(Data& data, double position) {
    for (auto step = data.steps.rbegin(); step != data.steps.rend(); ++step) {
        if (step->state == State::AtStart) {
            continue;
        }
        TweenRecord* r = table_.Find(step->tween);
        if (r == nullptr) {
            continue;
        }
        const double local = position - step->start;
        if (local <= TweenRecord::TimeSlack) {
            values_.Write(*r, r->Target(), r->from);
            step->state = State::AtStart;
        } else if (local + TweenRecord::TimeSlack < step->span) {
            ApplyLocal(*r, r->Target(), local);
            step->state = State::Running;
        }
    }
}

void TweenSequencer::ApplyLocal(const TweenRecord& r, Component* c, double local) {
    float progress;
    if (r.loops == 1) {
        progress = std::min(static_cast<float>(local) * r.invDuration, 1.0f);
    } else {
        // Both drivers send a step without span straight to an end, so duration is above zero
        // here. With duration 0.5 and local 1.2, the cycle is 2, the rest 0.2 and progress 0.4.
        const double cycle = std::floor((local + TweenRecord::TimeSlack) / r.duration);
        progress = std::min(
            static_cast<float>(std::max(local - cycle * r.duration, 0.0)) * r.invDuration, 1.0f);
        if (r.mode == LoopMode::PingPong && (static_cast<std::int64_t>(cycle) & 1) != 0) {
            progress = 1.0f - progress;
        }
    }
    values_.WriteEased(r, c, EaseAt(r.ease, progress));
}

}  // namespace engine
