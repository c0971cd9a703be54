#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/object.h"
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

// A float of a component read and written through plain functions that take the component: how
// modules the tween library does not know (the interface) animate their components. Plain
// functions rather than closures, so that making one allocates nothing.
struct TweenAccessor {
    float (*get)(const Component&) = nullptr;
    void (*set)(Component&, float) = nullptr;
};

// Names one tween or sequence; stays harmless after it has gone, and never matches one of
// another engine, as ids are never reused in the process.
struct TweenKey {
    std::uint32_t slot = 0;
    std::uint64_t id = 0;
};

// Owns every tween and sequence of one engine and advances them at step 8 of the frame. Game code
// goes through Tweens, Tween and TweenSequence (engine/tween/tween.h); this is their back end.
//
// All state lives in one contiguous array of plain records advanced by a switch on their kind:
// no allocation and no indirect call per tween per frame, except for Accessor tweens, whose
// setter is code outside the tween library. Records of finished tweens are marked and swept in
// bulk, so the array keeps creation order: of two tweens writing the same value, the later one
// wins.
class TweenManager {
  public:
    TweenManager();
    // Shutdown: everything goes without a callback.
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Step 8 of the frame. Advances what existed when the step began; a tween made during the
    // step (in a completion callback) waits for the next frame.
    void Advance(float deltaTime);

    // `to` holds a vector in xyz, a scalar in x or a quaternion as (x, y, z, w). A null target
    // makes nothing and returns a key that names nothing.
    TweenKey Create(TweenKind kind, Component* target, const Vector4& to, float duration);
    TweenKey CreateField(Component* owner, float* field, float to, float duration);
    TweenKey CreateAccessor(Component* owner, std::function<float()> getter,
                            std::function<void(float)> setter, float to, float duration);
    // Tied to `target`, which the accessor's functions are given.
    TweenKey CreateAccessor(Component* target, TweenAccessor accessor, float to, float duration);
    TweenKey CreateSequence(Component* owner);

    bool IsAlive(TweenKey key) const;
    bool IsInSequence(TweenKey key) const;
    void SetEase(TweenKey key, Ease ease);
    void SetDelay(TweenKey key, float seconds);
    void SetLoops(TweenKey key, int cycles, LoopMode mode);
    void SetCallback(TweenKey key, std::function<void()> callback);
    // Seconds of one cycle (a sequence's length so far); 0 for a key that names nothing.
    float CycleDuration(TweenKey key) const;
    void Stop(TweenKey key, bool jumpToEnd);
    // Stops every tween and sequence that animates `target` (a component, or any component of a
    // game object) or is owned by it; returns how many.
    int StopAll(const Object* target, bool jumpToEnd);
    // Drops everything without callbacks.
    void Clear();

    void SequenceThen(TweenKey sequence, TweenKey tween);
    void SequenceWith(TweenKey sequence, TweenKey tween);
    void SequenceAt(TweenKey sequence, float time, TweenKey tween);
    void SequenceThenWait(TweenKey sequence, float seconds);
    void SequenceWaitFirst(TweenKey sequence, float seconds);

    // Live tweens and sequences, not counting tweens inside sequences.
    std::size_t ActiveCount() const;

  private:
    static constexpr std::uint32_t None = 0xffffffffu;

    struct Record {
        double played = 0.0;  // seconds into the current cycle, the delay included
        float delay = 0.0f;
        float duration = 0.0f;
        float invDuration = 0.0f;     // 0 when the duration is 0
        std::int32_t loops = 1;       // -1: forever
        std::int32_t cyclesDone = 0;  // of a tween on its own; steps count by their sequence
        // The (slot, id) pair of a Ref, without its cached pointer: the table lookup that
        // confirms the target is alive also yields it.
        std::uint32_t targetSlot = 0;
        ObjectId targetId = 0;
        float* field = nullptr;
        std::uint32_t slot = 0;
        std::uint32_t callback = None;  // into callbacks_
        std::uint32_t extra = None;     // into accessors_, onTarget_ or sequences_, by kind
        TweenKind kind = TweenKind::Field;
        Ease ease = DefaultEase;
        LoopMode mode = LoopMode::Restart;
        std::uint8_t flags = 0;
        Vector4 from{0.0f};
        Vector4 to{0.0f};
    };

    enum class StepState : std::uint8_t { AtStart, Running, AtEnd };
    struct Step {
        TweenKey tween;
        double start = 0.0;
        double span = 0.0;
        StepState state = StepState::AtStart;
    };
    struct SequenceData {
        std::vector<Step> steps;
        double length = 0.0;  // of one cycle
        double lastStart = 0.0;
        std::int64_t cycle = 0;
    };
    struct Accessor {
        std::function<float()> getter;
        std::function<void(float)> setter;
    };
    struct SlotEntry {
        std::uint64_t id = 0;
        std::uint32_t dense = 0;
    };
    using Callbacks = std::vector<std::function<void()>>;

    template <class T>
    struct Table {
        std::vector<T> items;
        std::vector<std::uint32_t> free;
        std::uint32_t Add(T value);
        void Remove(std::uint32_t index);
    };

    TweenKey NewRecord(TweenKind kind, Component* target, float duration);
    TweenKey KeyOf(const Record& r) const { return {r.slot, slots_[r.slot].id}; }
    Record* Find(TweenKey key);
    const Record* Find(TweenKey key) const;
    Record* FindSequence(TweenKey key);
    static Component* TargetOf(const Record& r);
    bool TargetGone(const Record& r) const;
    bool SequenceGone(const Record& s) const;
    bool Animates(const Record& r, const Object* target) const;
    // Returns whether game code ran (a callback or a setter), which may have destroyed objects.
    bool AdvanceTween(Record& r, Component* target, float deltaTime);
    void AdvanceSequence(std::size_t index, float deltaTime);
    // Drives a sequence to `position` of cycle `cycle`, completing the cycles before it; the
    // callbacks of steps that end on the way are queued in `fired`.
    void MoveSequence(Record& s, std::int64_t cycle, double position, Callbacks& fired);
    void DriveForward(SequenceData& data, double position, Callbacks& fired);
    void DriveBackward(SequenceData& data, double position);
    // Runs the callbacks of a sequence's steps, then, if it has come to its end, retires it and
    // runs its own; each only while the sequence is still alive.
    void Conclude(TweenKey sequence, Callbacks& fired, bool ended);
    void Capture(Record& r, Component* c);
    void Write(Record& r, Component* c, const Vector4& value);
    // A step of a sequence at `local` seconds into its own span (its own cycles included).
    void ApplyLocal(Record& r, Component* c, double local);
    void WriteEnd(Record& r, Component* c);
    void Retire(Record& r);
    void RetireSequence(Record& s);
    std::function<void()> TakeCallback(Record& r);
    void Sweep();
    void Append(TweenKey sequence, TweenKey tween, double at);

    std::vector<Record> records_;
    std::vector<SlotEntry> slots_;
    std::vector<std::uint32_t> freeSlots_;
    Table<std::function<void()>> callbacks_;
    Table<Accessor> accessors_;
    // Apart, so that a setter tween touches no more memory than its own kind needs.
    Table<TweenAccessor> onTarget_;
    Table<SequenceData> sequences_;
    std::size_t retired_ = 0;
    std::size_t topLevel_ = 0;
};

}  // namespace engine
