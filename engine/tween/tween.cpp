/*
 * Turns calls on small handles into calls on the current world's TweenManager, which holds the
 * tweens and sequences; a handle holds only a key. Tweens packs a target into a Vector4 with a
 * TweenKind, or passes on accessors or a field pointer, and wraps the key that comes back. Without
 * a manager, calls change nothing and return an empty or unchanged handle, false or zero.
 */
#include "engine/tween/tween.h"

#include <utility>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/rotation.h"

namespace engine {
namespace {

// Handles may outlive their engine (a static in game code, a test's leftovers): then they do
// nothing.
TweenManager* Manager() {
    // Looked up afresh on each call, since the current world can change between two uses of a
    // handle. HasCurrent must come first, and callers must test the result for null.
    return World::HasCurrent() ? World::Current().Service<TweenManager>() : nullptr;
}

// The common path of the transform tweens: `kind` says which property moves and so how the four
// numbers of `to` are meant.
Tween Make(TweenKind kind, Component* target, const Vector4& to, float duration) {
    TweenManager* manager = Manager();
    return manager != nullptr ? Tween(manager->Create(kind, target, to, duration)) : Tween();
}

// The target travels in x whatever the axis: MoveY to 3 and MoveZ to 3 both send (3, 0, 0, 0), and
// only the kind tells them apart.
Tween MakeScalar(TweenKind kind, Component* target, float to, float duration) {
    return Make(kind, target, Vector4(to, 0.0f, 0.0f, 0.0f), duration);
}

// Keeps the order x, y, z, w, so the identity becomes (0, 0, 0, 1).
Vector4 FromQuaternion(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}

}  // namespace

Tween Tween::Eased(Ease ease) const {
    if (TweenManager* manager = Manager()) {
        manager->SetEase(key_, ease);
    }
    // The setting is kept by the manager under this key, so the copy returned and the older handle
    // name the same tween.
    return *this;
}

Tween Tween::Delayed(float seconds) const {
    if (TweenManager* manager = Manager()) {
        manager->SetDelay(key_, seconds);
    }
    return *this;
}

Tween Tween::Looped(int cycles, LoopMode mode) const {
    if (TweenManager* manager = Manager()) {
        manager->SetLoops(key_, cycles, mode);
    }
    return *this;
}

Tween Tween::WhenDone(std::function<void()> callback) const {
    if (TweenManager* manager = Manager()) {
        manager->SetCallback(key_, std::move(callback));
    }
    return *this;
}

void Tween::Stop(bool jumpToEnd) const {
    if (TweenManager* manager = Manager()) {
        manager->Stop(key_, jumpToEnd);
    }
}

bool Tween::IsAlive() const {
    const TweenManager* manager = Manager();
    return manager != nullptr && manager->IsAlive(key_);
}

TweenSequence TweenSequence::Then(Tween tween) const {
    if (TweenManager* manager = Manager()) {
        // Only the added tween's key is passed on, so the caller's own handle to it still names
        // the same step.
        manager->SequenceThen(key_, tween.Key());
    }
    return *this;
}

TweenSequence TweenSequence::With(Tween tween) const {
    if (TweenManager* manager = Manager()) {
        manager->SequenceWith(key_, tween.Key());
    }
    return *this;
}

TweenSequence TweenSequence::At(float seconds, Tween tween) const {
    if (TweenManager* manager = Manager()) {
        manager->SequenceAt(key_, seconds, tween.Key());
    }
    return *this;
}

TweenSequence TweenSequence::ThenWait(float seconds) const {
    if (TweenManager* manager = Manager()) {
        manager->SequenceThenWait(key_, seconds);
    }
    return *this;
}

TweenSequence TweenSequence::WaitFirst(float seconds) const {
    if (TweenManager* manager = Manager()) {
        manager->SequenceWaitFirst(key_, seconds);
    }
    return *this;
}

TweenSequence TweenSequence::Delayed(float seconds) const {
    // The same manager call as for a single tween: both kinds of handle carry a TweenKey, and the
    // manager tells them apart.
    if (TweenManager* manager = Manager()) {
        manager->SetDelay(key_, seconds);
    }
    return *this;
}

TweenSequence TweenSequence::Looped(int cycles, LoopMode mode) const {
    if (TweenManager* manager = Manager()) {
        manager->SetLoops(key_, cycles, mode);
    }
    return *this;
}

TweenSequence TweenSequence::WhenDone(std::function<void()> callback) const {
    if (TweenManager* manager = Manager()) {
        manager->SetCallback(key_, std::move(callback));
    }
    return *this;
}

void TweenSequence::Stop(bool jumpToEnd) const {
    if (TweenManager* manager = Manager()) {
        manager->Stop(key_, jumpToEnd);
    }
}

bool TweenSequence::IsAlive() const {
    const TweenManager* manager = Manager();
    return manager != nullptr && manager->IsAlive(key_);
}

float TweenSequence::CycleDuration() const {
    const TweenManager* manager = Manager();
    return manager != nullptr ? manager->CycleDuration(key_) : 0.0f;
}

Tween Tweens::Move(Transform* target, const Vector3& to, float duration) {
    // The fourth number is padding, as a position has three.
    return Make(TweenKind::Position, target, Vector4(to, 0.0f), duration);
}
Tween Tweens::MoveX(Transform* target, float to, float duration) {
    return MakeScalar(TweenKind::PositionX, target, to, duration);
}
Tween Tweens::MoveY(Transform* target, float to, float duration) {
    return MakeScalar(TweenKind::PositionY, target, to, duration);
}
Tween Tweens::MoveZ(Transform* target, float to, float duration) {
    return MakeScalar(TweenKind::PositionZ, target, to, duration);
}

Tween Tweens::LocalMove(Transform* target, const Vector3& to, float duration) {
    return Make(TweenKind::LocalPosition, target, Vector4(to, 0.0f), duration);
}
Tween Tweens::LocalMoveX(Transform* target, float to, float duration) {
    return MakeScalar(TweenKind::LocalPositionX, target, to, duration);
}
Tween Tweens::LocalMoveY(Transform* target, float to, float duration) {
    return MakeScalar(TweenKind::LocalPositionY, target, to, duration);
}
Tween Tweens::LocalMoveZ(Transform* target, float to, float duration) {
    return MakeScalar(TweenKind::LocalPositionZ, target, to, duration);
}

Tween Tweens::Rotate(Transform* target, const Quaternion& to, float duration) {
    return Make(TweenKind::Rotation, target, FromQuaternion(to), duration);
}
Tween Tweens::RotateEuler(Transform* target, const Vector3& degrees, float duration) {
    // The angles become an orientation before the tween is made, so full turns are lost: 360
    // degrees about one axis is the same orientation as 0, and 270 from 0 turns 90 the other way.
    return Rotate(target, Rotation::Euler(degrees), duration);
}
Tween Tweens::LocalRotate(Transform* target, const Quaternion& to, float duration) {
    return Make(TweenKind::LocalRotation, target, FromQuaternion(to), duration);
}
Tween Tweens::LocalRotateEuler(Transform* target, const Vector3& degrees, float duration) {
    return LocalRotate(target, Rotation::Euler(degrees), duration);
}

Tween Tweens::Scale(Transform* target, const Vector3& to, float duration) {
    return Make(TweenKind::LocalScale, target, Vector4(to, 0.0f), duration);
}
Tween Tweens::Scale(Transform* target, float to, float duration) {
    // Wrapping the number as a vector picks the overload above; passing the float on would call
    // this function again without end.
    return Scale(target, Vector3(to), duration);
}
Tween Tweens::ScaleX(Transform* target, float to, float duration) {
    return MakeScalar(TweenKind::LocalScaleX, target, to, duration);
}
Tween Tweens::ScaleY(Transform* target, float to, float duration) {
    return MakeScalar(TweenKind::LocalScaleY, target, to, duration);
}
Tween Tweens::ScaleZ(Transform* target, float to, float duration) {
    return MakeScalar(TweenKind::LocalScaleZ, target, to, duration);
}

// With a null owner no object's end stops the tween, so whatever the two functions capture must
// outlive it.
Tween Tweens::Float(Component* owner, std::function<float()> getter,
                    std::function<void(float)> setter, float to, float duration) {
    TweenManager* manager = Manager();
    return manager != nullptr ? Tween(manager->CreateAccessor(owner, std::move(getter),
                                                              std::move(setter), to, duration))
                              : Tween();
}

// Only the field's address is handed on, so the float must stay in place while the tween lives,
// which an element of a growing vector does not.
Tween Tweens::Field(Component* owner, float* field, float to, float duration) {
    TweenManager* manager = Manager();
    return manager != nullptr ? Tween(manager->CreateField(owner, field, to, duration)) : Tween();
}

// The template form ends here too, once it has wrapped its typed functions to take a plain
// component.
Tween Tweens::Accessor(Component* target, TweenAccessor accessor, float to, float duration) {
    TweenManager* manager = Manager();
    return manager != nullptr ? Tween(manager->CreateAccessor(target, accessor, to, duration))
                              : Tween();
}

TweenSequence Tweens::Sequence(Component* owner) {
    TweenManager* manager = Manager();
    return manager != nullptr ? TweenSequence(manager->CreateSequence(owner)) : TweenSequence();
}

// Zero means that nothing was stopped, whether for want of a match or of an engine.
int Tweens::StopAll(const Object* target, bool jumpToEnd) {
    TweenManager* manager = Manager();
    return manager != nullptr ? manager->StopAll(target, jumpToEnd) : 0;
}

}  // namespace engine
