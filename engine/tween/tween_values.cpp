/*
 * Moves animated values between tween records and the things they animate. Capture reads the start
 * into `from`, Write stores a given value, and WriteEased and WriteEnd work out which value is due
 * and hand it to Write. Each value travels as a Vector4: vectors in xyz, quaternions in xyzw,
 * single floats in x. Accessor functions sit in two pools, and the OnTarget flag tells which of
 * the two a record's `extra` indexes, so flag and index have to stay in step.
 */
#include "engine/tween/tween_values.h"

#include <utility>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {
namespace {

// Copied by member name, so the result does not hang on the argument order of glm's quaternion
// constructor, which by default takes w first.
Quaternion ToQuaternion(const Vector4& v) {
    Quaternion q;
    q.x = v.x;
    q.y = v.y;
    q.z = v.z;
    q.w = v.w;
    return q;
}

Vector4 ToVector(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}

bool IsRotation(TweenKind kind) {
    return kind == TweenKind::Rotation || kind == TweenKind::LocalRotation;
}

Vector4 Slerp(const Vector4& from, const Vector4& to, float eased) {
    // glm's slerp takes the shorter arc: it flips one end when the two lie in opposite
    // hemispheres.
    return ToVector(glm::slerp(ToQuaternion(from), ToQuaternion(to), eased));
}

}  // namespace

void TweenValues::AddAccessor(TweenRecord& r, TweenAccessor accessor) {
    r.extra = onTarget_.Add(accessor);
    // Both pools hand out their own indices, so this flag is what keeps an index into onTarget_
    // from being looked up in closures_.
    r.flags |= TweenRecord::OnTarget;
}

void TweenValues::AddAccessor(TweenRecord& r, std::function<float()> getter,
                              std::function<void(float)> setter) {
    // OnTarget stays clear here; that is how Capture, Write and RemoveAccessor know to look in
    // closures_.
    r.extra = closures_.Add({std::move(getter), std::move(setter)});
}

// Call it only for Accessor records: for a Sequence, `extra` is an index into other data, and the
// kind is not checked here.
void TweenValues::RemoveAccessor(const TweenRecord& r) {
    if ((r.flags & TweenRecord::OnTarget) != 0) {
        onTarget_.Remove(r.extra);
    } else {
        closures_.Remove(r.extra);
    }
}

void TweenValues::Clear() {
    onTarget_.Clear();
    closures_.Clear();
}

Vector4 TweenValues::Target(TweenKind kind, const Vector4& to) {
    // Slerp expects unit quaternions, so a rotation of (0, 0, 0, 2) becomes (0, 0, 0, 1). Other
    // kinds keep their numbers as given.
    return IsRotation(kind) ? ToVector(glm::normalize(ToQuaternion(to))) : to;
}

void TweenValues::Capture(TweenRecord& r, Component* c) {
    // Set before the check for a lost target, so the record counts as started even if nothing
    // could be read, and WriteEnd will not capture again.
    r.flags |= TweenRecord::Started;
    // Null alone is no reason to stop: an untied record has no component, yet its field or
    // closures can still be read.
    if (c == nullptr && (r.flags & TweenRecord::Tied) != 0) {
        return;
    }
    // Cast only where the kind says the target is a transform: the others animate fields or go
    // through accessors.
    const auto t = [c] { return static_cast<Transform*>(c); };
    switch (r.kind) {
        case TweenKind::Position:
            r.from = Vector4(t()->position(), 0.0f);
            break;
        case TweenKind::PositionX:
            // A single-axis kind keeps its float in x whichever axis it animates; Write takes it
            // from there.
            r.from.x = t()->position().x;
            break;
        case TweenKind::PositionY:
            r.from.x = t()->position().y;
            break;
        case TweenKind::PositionZ:
            r.from.x = t()->position().z;
            break;
        case TweenKind::LocalPosition:
            r.from = Vector4(t()->localPosition(), 0.0f);
            break;
        case TweenKind::LocalPositionX:
            r.from.x = t()->localPosition().x;
            break;
        case TweenKind::LocalPositionY:
            r.from.x = t()->localPosition().y;
            break;
        case TweenKind::LocalPositionZ:
            r.from.x = t()->localPosition().z;
            break;
        case TweenKind::Rotation:
            r.from = ToVector(t()->rotation());
            break;
        case TweenKind::LocalRotation:
            r.from = ToVector(t()->localRotation());
            break;
        case TweenKind::LocalScale:
            r.from = Vector4(t()->localScale(), 0.0f);
            break;
        case TweenKind::LocalScaleX:
            r.from.x = t()->localScale().x;
            break;
        case TweenKind::LocalScaleY:
            r.from.x = t()->localScale().y;
            break;
        case TweenKind::LocalScaleZ:
            r.from.x = t()->localScale().z;
            break;
        case TweenKind::Field:
            r.from.x = *r.field;
            break;
        case TweenKind::Accessor:
            // One on its target is tied to it, which the check above found alive.
            r.from.x = (r.flags & TweenRecord::OnTarget) != 0 ? onTarget_[r.extra].get(*c)
                                                              : closures_[r.extra].getter();
            break;
        // A sequence has no value of its own; its steps are records that carry theirs.
        case TweenKind::Sequence:
            break;
    }
}

void TweenValues::Write(const TweenRecord& r, Component* c, const Vector4& v) {
    if (c == nullptr && (r.flags & TweenRecord::Tied) != 0) {
        return;
    }
    // Cast only where the kind says the target is a transform: the others animate fields or go
    // through accessors.
    const auto t = [c] { return static_cast<Transform*>(c); };
    switch (r.kind) {
        case TweenKind::Position:
            t()->SetPosition(Vector3(v));
            break;
        case TweenKind::PositionX:
        case TweenKind::PositionY:
        case TweenKind::PositionZ: {
            // One axis only: whatever moves the others meanwhile keeps its say.
            Vector3 p = t()->position();
            // The distance from the X kind is the axis index, so PositionX, PositionY and
            // PositionZ give 0, 1 and 2. This relies on the three standing together in that order
            // in TweenKind, as do the local position and scale cases below.
            p[static_cast<int>(r.kind) - static_cast<int>(TweenKind::PositionX)] = v.x;
            t()->SetPosition(p);
            break;
        }
        case TweenKind::LocalPosition:
            t()->SetLocalPosition(Vector3(v));
            break;
        case TweenKind::LocalPositionX:
        case TweenKind::LocalPositionY:
        case TweenKind::LocalPositionZ: {
            Vector3 p = t()->localPosition();
            p[static_cast<int>(r.kind) - static_cast<int>(TweenKind::LocalPositionX)] = v.x;
            t()->SetLocalPosition(p);
            break;
        }
        case TweenKind::Rotation:
            t()->SetRotation(ToQuaternion(v));
            break;
        case TweenKind::LocalRotation:
            t()->SetLocalRotation(ToQuaternion(v));
            break;
        case TweenKind::LocalScale:
            t()->SetLocalScale(Vector3(v));
            break;
        case TweenKind::LocalScaleX:
        case TweenKind::LocalScaleY:
        case TweenKind::LocalScaleZ: {
            Vector3 s = t()->localScale();
            s[static_cast<int>(r.kind) - static_cast<int>(TweenKind::LocalScaleX)] = v.x;
            t()->SetLocalScale(s);
            break;
        }
        case TweenKind::Field:
            *r.field = v.x;
            break;
        case TweenKind::Accessor:
            if ((r.flags & TweenRecord::OnTarget) != 0) {
                onTarget_[r.extra].set(*c, v.x);
            } else {
                closures_[r.extra].setter(v.x);
            }
            break;
        case TweenKind::Sequence:
            break;
    }
}

void TweenValues::WriteEased(const TweenRecord& r, Component* c, float eased) {
    // Rotations follow the arc, the rest a straight line. `eased` is not clamped, so an ease that
    // overshoots carries through: from 2 to 6 at 1.25 writes 7.
    Write(r, c, IsRotation(r.kind) ? Slerp(r.from, r.to, eased) : r.from + (r.to - r.from) * eased);
}

// Jumps straight to the final value without playing what lies between. The start is needed even
// here, since a ping-pong tween may finish on it; a tween ended before its first frame has not
// read it yet.
void TweenValues::WriteEnd(TweenRecord& r, Component* c) {
    if ((r.flags & TweenRecord::Started) == 0) {
        Capture(r, c);
    }
    // An even number of forth-and-back cycles ends where it began.
    const bool backAtStart = r.mode == LoopMode::PingPong && r.loops > 0 && r.loops % 2 == 0;
    // With PingPong, 2 loops end on `from` and 3 on `to`. Endless tweens have loops of -1, fail
    // the `> 0` test and end on `to`.
    Write(r, c, backAtStart ? r.from : r.to);
}

}  // namespace engine
