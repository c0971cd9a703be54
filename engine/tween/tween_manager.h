#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/core/object.h"
#include "engine/math/types.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_pool.h"
#include "engine/tween/tween_sequencer.h"
#include "engine/tween/tween_table.h"
#include "engine/tween/tween_values.h"

namespace engine {

class Component;

// Owns every tween and sequence of one engine and advances them at step 8 of the frame. Game code
// goes through Tweens, Tween and TweenSequence (engine/tween/tween.h); this is their back end.
//
// All state lives in one contiguous array of plain records advanced by a switch on their kind:
// no allocation and no indirect call per tween per frame, except for Accessor tweens, whose
// setter is code outside the tween library. Records of finished tweens are marked and swept in
// bulk, so the array keeps creation order: of two tweens writing the same value, the later one
// wins.
//
// The records and the keys that name them are in TweenTable, what they read and write in
// TweenValues, and the timing of sequences in TweenSequencer; this class makes, advances and
// stops them, and runs their callbacks.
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
    using Callbacks = TweenSequencer::Callbacks;

    TweenRecord& NewRecord(TweenKind kind, Component* target, float duration);
    TweenRecord* FindSequence(TweenKey key);
    bool SequenceGone(const TweenRecord& s) const;
    bool Animates(const TweenRecord& r, const Object* target) const;
    // Returns whether code outside the library ran (a callback or a setter), which may have
    // destroyed objects.
    bool AdvanceTween(TweenRecord& r, Component* target, float deltaTime);
    void AdvanceSequence(std::size_t index, float deltaTime);
    // Runs the callbacks of a sequence's steps, then, if it has come to its end, retires it and
    // runs its own; each only while the sequence is still alive.
    void Conclude(TweenKey sequence, Callbacks& fired, bool ended);
    void Retire(TweenRecord& r);
    void RetireSequence(TweenRecord& s);
    std::function<void()> TakeCallback(TweenRecord& r);
    void Append(TweenKey sequence, TweenKey tween, double at);

    TweenTable table_;
    TweenValues values_;
    TweenPool<std::function<void()>> callbacks_;
    TweenSequencer sequencer_{table_, values_, callbacks_};
    std::size_t topLevel_ = 0;
};

}  // namespace engine
