#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/slot_table.h"
#include "engine/math/types.h"
#include "engine/tween/ease.h"

namespace engine {

class Component;

// How a tween or sequence repeats: each cycle from its start again, or forth and back.
enum class LoopMode : std::uint8_t { Restart, PingPong };

// What a tween writes into its target.
enum class TweenKind : std::uint8_t {
    Position,
    PositionX,
    PositionY,
    PositionZ,
    LocalPosition,
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    Rotation,
    LocalRotation,
    LocalScale,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    Field,
    Accessor,
    Sequence,
};

// Names one tween or sequence; stays harmless after it has gone, and never matches one of
// another engine, as ids are never reused in the process.
struct TweenKey {
    std::uint32_t slot = 0;
    std::uint64_t id = 0;
};

// One tween or sequence, as plain data.
struct TweenRecord {
    static constexpr std::uint32_t None = 0xffffffffu;

    static constexpr std::uint8_t Started = 1;  // start value captured
    static constexpr std::uint8_t Retired = 2;
    static constexpr std::uint8_t Nested = 4;     // driven by its sequence, not by Advance
    static constexpr std::uint8_t Tied = 8;       // dies with its target
    static constexpr std::uint8_t OnTarget = 16;  // an Accessor through functions of its target

    // Time is a sum of frame times; a 0.5 s tween at 1/60 s must end on frame 30, not 31,
    // whatever the rounding of the sum (the same slack as timed routines).
    static constexpr double TimeSlack = 1e-6;

    double played = 0.0;  // seconds into the current cycle, the delay included
    float delay = 0.0f;
    float duration = 0.0f;
    float invDuration = 0.0f;     // 0 when the duration is 0
    std::int32_t loops = 1;       // -1: forever
    std::int32_t cyclesDone = 0;  // of a tween on its own; steps count by their sequence
    // The (slot, id) pair of a Ref, without its cached pointer: the table lookup that confirms
    // the target is alive also yields it.
    std::uint32_t targetSlot = 0;
    ObjectId targetId = 0;
    float* field = nullptr;
    std::uint32_t slot = 0;
    std::uint32_t callback = None;  // into the manager's callbacks
    std::uint32_t extra = None;     // into the accessors or the sequences, by kind
    TweenKind kind = TweenKind::Field;
    Ease ease = DefaultEase;
    LoopMode mode = LoopMode::Restart;
    std::uint8_t flags = 0;
    Vector4 from{0.0f};
    Vector4 to{0.0f};

    // The live target, or null (none, or gone).
    Component* Target() const;
    // Whether the record is tied to a target that is gone or being destroyed.
    bool TargetGone() const;
};

// The records of one manager in creation order, and the slots that turn a key into its record.
// Finished records keep their place until a sweep drops them in bulk, so that the array keeps
// creation order: of two tweens writing the same value, the later one wins.
class TweenTable {
  public:
    // A new record at the end, tied to `target` when one is given; the reference lasts until the
    // next Add or Sweep.
    TweenRecord& Add(TweenKind kind, Component* target, float duration);
    // Null for a key that names nothing (any more).
    TweenRecord* Find(TweenKey key);
    const TweenRecord* Find(TweenKey key) const;
    TweenKey KeyOf(const TweenRecord& r) const { return {r.slot, slots_.IdAt(r.slot)}; }
    // Marks the record finished: its key names nothing from now on, and the next sweep drops it.
    void Free(TweenRecord& r);
    // Drops the finished records once enough of them have gathered.
    void Sweep();
    void Clear();

    std::size_t Size() const { return records_.size(); }
    TweenRecord& operator[](std::size_t index) { return records_[index]; }
    const std::vector<TweenRecord>& Records() const { return records_; }

  private:
    std::vector<TweenRecord> records_;
    // By slot, where its record is in records_. Its ids count across the process, so a key never
    // names a tween of another engine.
    SlotTable<std::uint32_t> slots_;
    std::size_t freed_ = 0;
};

}  // namespace engine
