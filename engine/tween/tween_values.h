#pragma once

#include <cstdint>
#include <functional>

#include "engine/math/types.h"
#include "engine/tween/tween_pool.h"
#include "engine/tween/tween_table.h"

namespace engine {

class Component;

// A float of a component read and written through plain functions that take the component: how
// modules the tween library does not know (the interface) animate their components. Plain
// functions rather than closures, so that making one allocates nothing.
struct TweenAccessor {
    float (*get)(const Component&) = nullptr;
    void (*set)(Component&, float) = nullptr;
};

// What tweens read from and write into their targets, by kind: one switch, no call of its own
// except for accessors.
class TweenValues {
  public:
    // Accessor tweens keep their functions here, under the record's `extra`.
    void AddAccessor(TweenRecord& r, TweenAccessor accessor);
    void AddAccessor(TweenRecord& r, std::function<float()> getter,
                     std::function<void(float)> setter);
    void RemoveAccessor(const TweenRecord& r);
    void Clear();

    // Where a tween of that kind heads for `to`: rotations as unit quaternions.
    static Vector4 Target(TweenKind kind, const Vector4& to);

    // `c` is the record's target: null for a record without one, or once a tied target is gone,
    // when nothing is read or written.
    void Capture(TweenRecord& r, Component* c);
    void Write(const TweenRecord& r, Component* c, const Vector4& value);
    // The value `eased` of the way from the start to the target.
    void WriteEased(const TweenRecord& r, Component* c, float eased);
    // The end of all its cycles; reads the start first if it was never read.
    void WriteEnd(TweenRecord& r, Component* c);

  private:
    struct Closures {
        std::function<float()> getter;
        std::function<void(float)> setter;
    };

    // Apart, so that a setter tween touches no more memory than its own kind needs.
    TweenPool<TweenAccessor> onTarget_;
    TweenPool<Closures> closures_;
};

}  // namespace engine
