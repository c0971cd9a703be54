#pragma once

#include <functional>
#include <type_traits>

#include "engine/math/types.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_manager.h"

namespace engine {

class Component;
class Object;
class Transform;

// Tweens: values that glide to a target over a time, driven by the frame loop.
//
//     Tweens::LocalMoveY(transform(), 2.0f, 0.5f).Eased(Ease::OutBack).WhenDone([this] { Land();
//     });
//
//     TweenSequence swing = Tweens::Sequence();
//     swing.Then(Tweens::LocalRotateEuler(transform(), {0, 0, 90}, 0.5f).Eased(Ease::OutBounce))
//          .Then(Tweens::LocalRotateEuler(transform(), {0, 0, 0}, 0.5f).Eased(Ease::Linear))
//          .Looped(-1);
//
// The contract:
// - Timing. Tweens advance at step 8 of the frame (after timed routines, before late update) by
//   the frame's deltaTime. A tween advances first at the first step 8 that begins after it was
//   made: one made in Start, Update or a timed routine moves in that same frame; one made in late
//   update, or in a completion callback during step 8, moves from the next frame on. So a 0.5 s
//   tween made in Update at 1/60 s lands on its target in the 30th step 8 it meets, counting the
//   frame that made it; a tween of duration 0 lands at its first advance.
// - Start values are read when the tween starts, that is after its delay, not when it is made.
//   Every tween ends exactly on its target (or, for an even number of ping-pong cycles, exactly
//   on its start).
// - Ease: DefaultEase (OutQuad) unless one is named.
// - Loops: Looped(n) plays n cycles, Looped(-1) forever; a delay is waited once, before the first
//   cycle. The completion callback runs once, after the last cycle, in step 8.
// - Life: a tween dies with the object it animates (or its owner, for Field and Float). Once that
//   object is destroyed it stops at the next step 8 without a callback, even before the end of
//   the frame frees the object. Tweens without an owner outlive scene loads. Engine shutdown
//   drops everything without callbacks.
// - Rotations turn the shorter way between orientations (spherical interpolation); an Euler
//   target is turned into an orientation first.
// - Handles are small values; they stay safe to use after their tween has gone (they then do
//   nothing), and in tests with several engines.

class TweenSequence;

// One tween. The settings apply from the next advance; set them before adding the tween to a
// sequence, which fixes its place then (ease and callback may still change later).
class Tween {
  public:
    Tween() = default;
    explicit Tween(TweenKey key) : key_(key) {}

    Tween Eased(Ease ease) const;
    Tween Delayed(float seconds) const;
    // cycles < 0: forever. Inside a sequence, "forever" counts as one cycle.
    Tween Looped(int cycles, LoopMode mode = LoopMode::Restart) const;
    // Replaces any earlier callback. In a sequence, it runs each time the step ends, every cycle.
    Tween WhenDone(std::function<void()> callback) const;

    // Stops the tween; with jumpToEnd it first lands on its end and runs its callback. A tween in
    // a sequence is the sequence's to stop.
    void Stop(bool jumpToEnd = false) const;
    bool IsAlive() const;
    TweenKey Key() const { return key_; }

  private:
    TweenKey key_;
};

// Tweens in time order, played as one. Each added tween is a step with its own place in the
// cycle; its delay postpones that place. Start values of the steps are read when each step is
// first reached and kept: every later cycle restarts from the values of the first run.
class TweenSequence {
  public:
    TweenSequence() = default;
    explicit TweenSequence(TweenKey key) : key_(key) {}

    // Starts when everything added so far has ended.
    TweenSequence Then(Tween tween) const;
    // Starts together with the step added just before (at 0 in an empty sequence).
    TweenSequence With(Tween tween) const;
    // Starts at `seconds` into the cycle.
    TweenSequence At(float seconds, Tween tween) const;
    // An empty stretch after everything added so far.
    TweenSequence ThenWait(float seconds) const;
    // An empty stretch before everything added so far, which moves later by `seconds`.
    TweenSequence WaitFirst(float seconds) const;

    // Waited once, before the first cycle.
    TweenSequence Delayed(float seconds) const;
    // cycles < 0: forever. PingPong plays every other cycle backwards.
    TweenSequence Looped(int cycles, LoopMode mode = LoopMode::Restart) const;
    // Runs once, after the last cycle, after the callbacks of the steps that end with it.
    TweenSequence WhenDone(std::function<void()> callback) const;

    // Stops the sequence and its steps; with jumpToEnd the steps first land where the sequence
    // ends, running the callbacks of the steps that had not yet ended in this cycle and then the
    // sequence's own.
    void Stop(bool jumpToEnd = false) const;
    bool IsAlive() const;
    // Seconds of one cycle, as built so far.
    float CycleDuration() const;
    TweenKey Key() const { return key_; }

  private:
    TweenKey key_;
};

// Where tweens are made. Each function makes a tween of the current engine that starts as told
// above; a null target makes none (the handle does nothing).
class Tweens {
  public:
    // World position, all axes or one; the single-axis moves leave the other axes alone.
    static Tween Move(Transform* target, const Vector3& to, float duration);
    static Tween MoveX(Transform* target, float to, float duration);
    static Tween MoveY(Transform* target, float to, float duration);
    static Tween MoveZ(Transform* target, float to, float duration);

    static Tween LocalMove(Transform* target, const Vector3& to, float duration);
    static Tween LocalMoveX(Transform* target, float to, float duration);
    static Tween LocalMoveY(Transform* target, float to, float duration);
    static Tween LocalMoveZ(Transform* target, float to, float duration);

    // World and local orientation; the Euler forms take degrees, as Transform does.
    static Tween Rotate(Transform* target, const Quaternion& to, float duration);
    static Tween RotateEuler(Transform* target, const Vector3& degrees, float duration);
    static Tween LocalRotate(Transform* target, const Quaternion& to, float duration);
    static Tween LocalRotateEuler(Transform* target, const Vector3& degrees, float duration);

    // Local scale: all axes to a vector or to one number, or a single axis.
    static Tween Scale(Transform* target, const Vector3& to, float duration);
    static Tween Scale(Transform* target, float to, float duration);
    static Tween ScaleX(Transform* target, float to, float duration);
    static Tween ScaleY(Transform* target, float to, float duration);
    static Tween ScaleZ(Transform* target, float to, float duration);

    // A float of game code, read once at the start and written each advance. The tween dies with
    // `owner` when one is given. The getter and setter must not make or stop tweens.
    static Tween Float(Component* owner, std::function<float()> getter,
                       std::function<void(float)> setter, float to, float duration);
    // The same for a float field that `owner` holds, without a call per advance: the cheap way to
    // animate many values.
    static Tween Field(Component* owner, float* field, float to, float duration);

    // A float of `target` that Get reads and Set writes, each given the target: how modules that
    // the tween library does not know (the interface's fades and fills) tween their components.
    // The tween dies with `target`; Get and Set must not make or stop tweens.
    template <class T, float (*Get)(const T&), void (*Set)(T&, float)>
    static Tween Accessor(T* target, float to, float duration);
    // The same with functions that take the target as a plain component.
    static Tween Accessor(Component* target, TweenAccessor accessor, float to, float duration);

    // An empty sequence; with an owner it dies with it. It also dies when an object that one of
    // its steps animates is destroyed.
    static TweenSequence Sequence(Component* owner = nullptr);

    // Stops every tween and sequence that animates `target` (a component, or any component of a
    // game object) or is owned by it; returns how many stopped.
    static int StopAll(const Object* target, bool jumpToEnd = false);
};

template <class T, float (*Get)(const T&), void (*Set)(T&, float)>
Tween Tweens::Accessor(T* target, float to, float duration) {
    static_assert(std::is_base_of_v<Component, T>, "tweens animate components");
    // The tween only calls these while its target lives, and the target is a T.
    constexpr TweenAccessor accessor{
        [](const Component& c) { return Get(static_cast<const T&>(c)); },
        [](Component& c, float value) { Set(static_cast<T&>(c), value); }};
    return Accessor(static_cast<Component*>(target), accessor, to, duration);
}

}  // namespace engine
