#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {
namespace {

// Time is a sum of frame times; a 0.5 s tween at 1/60 s must end on frame 30, not 31, whatever
// the rounding of the sum (the same slack as timed routines).
constexpr double TimeSlack = 1e-6;
constexpr double Forever = std::numeric_limits<double>::infinity();

constexpr std::uint8_t Started = 1;  // start value captured
constexpr std::uint8_t Retired = 2;
constexpr std::uint8_t Nested = 4;     // driven by its sequence, not by Advance
constexpr std::uint8_t Tied = 8;       // dies with its target
constexpr std::uint8_t OnTarget = 16;  // an Accessor through functions of its target

std::uint64_t NextId() {
    // Never reused in the process, so a key cannot name a newer tween or one of another engine.
    static std::uint64_t next = 0;
    return ++next;
}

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

inline Vector4 Interpolate(TweenKind kind, const Vector4& from, const Vector4& to, float eased) {
    return IsRotation(kind) ? Slerp(from, to, eased) : from + (to - from) * eased;
}

}  // namespace

template <class T>
std::uint32_t TweenManager::Table<T>::Add(T value) {
    if (!free.empty()) {
        const std::uint32_t index = free.back();
        free.pop_back();
        items[index] = std::move(value);
        return index;
    }
    items.push_back(std::move(value));
    return static_cast<std::uint32_t>(items.size() - 1);
}

template <class T>
void TweenManager::Table<T>::Remove(std::uint32_t index) {
    items[index] = T{};
    free.push_back(index);
}

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

TweenKey TweenManager::NewRecord(TweenKind kind, Component* target, float duration) {
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    const TweenKey key{slot, NextId()};
    slots_[slot] = {key.id, static_cast<std::uint32_t>(records_.size())};
    Record& r = records_.emplace_back();
    r.kind = kind;
    r.slot = slot;
    if (target != nullptr) {
        r.targetSlot = target->Slot();
        r.targetId = target->GetInstanceID();
        r.flags = Tied;
    }
    r.duration = std::max(duration, 0.0f);
    r.invDuration = r.duration > 0.0f ? 1.0f / r.duration : 0.0f;
    ++topLevel_;
    return key;
}

TweenKey TweenManager::Create(TweenKind kind, Component* target, const Vector4& to,
                              float duration) {
    assert(kind != TweenKind::Field && kind != TweenKind::Accessor && kind != TweenKind::Sequence);
    if (target == nullptr) {
        return {};
    }
    const TweenKey key = NewRecord(kind, target, duration);
    Record& r = records_.back();
    r.to = IsRotation(kind) ? ToVector(glm::normalize(ToQuaternion(to))) : to;
    return key;
}

TweenKey TweenManager::CreateField(Component* owner, float* field, float to, float duration) {
    if (field == nullptr) {
        return {};
    }
    const TweenKey key = NewRecord(TweenKind::Field, owner, duration);
    Record& r = records_.back();
    r.field = field;
    r.to.x = to;
    return key;
}

TweenKey TweenManager::CreateAccessor(Component* owner, std::function<float()> getter,
                                      std::function<void(float)> setter, float to, float duration) {
    if (!getter || !setter) {
        return {};
    }
    const TweenKey key = NewRecord(TweenKind::Accessor, owner, duration);
    Record& r = records_.back();
    r.to.x = to;
    r.extra = accessors_.Add({std::move(getter), std::move(setter)});
    return key;
}

TweenKey TweenManager::CreateAccessor(Component* target, TweenAccessor accessor, float to,
                                      float duration) {
    if (target == nullptr || accessor.get == nullptr || accessor.set == nullptr) {
        return {};
    }
    const TweenKey key = NewRecord(TweenKind::Accessor, target, duration);
    Record& r = records_.back();
    r.to.x = to;
    r.extra = onTarget_.Add(accessor);
    r.flags |= OnTarget;
    return key;
}

TweenKey TweenManager::CreateSequence(Component* owner) {
    const TweenKey key = NewRecord(TweenKind::Sequence, owner, 0.0f);
    records_.back().extra = sequences_.Add({});
    return key;
}

TweenManager::Record* TweenManager::Find(TweenKey key) {
    if (key.id == 0 || key.slot >= slots_.size() || slots_[key.slot].id != key.id) {
        return nullptr;
    }
    return &records_[slots_[key.slot].dense];
}

const TweenManager::Record* TweenManager::Find(TweenKey key) const {
    return const_cast<TweenManager*>(this)->Find(key);
}

TweenManager::Record* TweenManager::FindSequence(TweenKey key) {
    Record* r = Find(key);
    return r != nullptr && r->kind == TweenKind::Sequence ? r : nullptr;
}

bool TweenManager::IsAlive(TweenKey key) const {
    return Find(key) != nullptr;
}

bool TweenManager::IsInSequence(TweenKey key) const {
    const Record* r = Find(key);
    return r != nullptr && (r->flags & Nested) != 0;
}

void TweenManager::SetEase(TweenKey key, Ease ease) {
    if (Record* r = Find(key)) {
        r->ease = ease;
    }
}

void TweenManager::SetDelay(TweenKey key, float seconds) {
    // A sequence fixed its steps' places when they joined it.
    if (Record* r = Find(key); r != nullptr && (r->flags & Nested) == 0) {
        r->delay = std::max(seconds, 0.0f);
    }
}

void TweenManager::SetLoops(TweenKey key, int cycles, LoopMode mode) {
    if (Record* r = Find(key); r != nullptr && (r->flags & Nested) == 0) {
        r->loops = cycles < 0 ? -1 : std::max(cycles, 1);
        r->mode = mode;
    }
}

void TweenManager::SetCallback(TweenKey key, std::function<void()> callback) {
    Record* r = Find(key);
    if (r == nullptr) {
        return;
    }
    if (r->callback != None) {
        callbacks_.Remove(r->callback);
        r->callback = None;
    }
    if (callback) {
        r->callback = callbacks_.Add(std::move(callback));
    }
}

float TweenManager::CycleDuration(TweenKey key) const {
    const Record* r = Find(key);
    return r != nullptr ? r->duration : 0.0f;
}

std::size_t TweenManager::ActiveCount() const {
    return topLevel_;
}

Component* TweenManager::TargetOf(const Record& r) {
    // Only components are ever stored as targets.
    return r.targetId != 0 ? static_cast<Component*>(Object::Resolve(r.targetSlot, r.targetId))
                           : nullptr;
}

bool TweenManager::TargetGone(const Record& r) const {
    if ((r.flags & Tied) == 0) {
        return false;
    }
    // Destroyed objects linger until the end of the frame, hidden from updates; so from tweens.
    const Component* c = TargetOf(r);
    return c == nullptr || c->IsDestroyPending();
}

bool TweenManager::SequenceGone(const Record& s) const {
    if (TargetGone(s)) {
        return true;
    }
    for (const Step& step : sequences_.items[s.extra].steps) {
        const Record* r = Find(step.tween);
        if (r != nullptr && TargetGone(*r)) {
            return true;
        }
    }
    return false;
}

void TweenManager::Capture(Record& r, Component* c) {
    r.flags |= Started;
    if (c == nullptr && (r.flags & Tied) != 0) {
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
            r.from.x = (r.flags & OnTarget) != 0 ? onTarget_.items[r.extra].get(*c)
                                                 : accessors_.items[r.extra].getter();
            break;
        case TweenKind::Sequence:
            break;
    }
}

void TweenManager::Write(Record& r, Component* c, const Vector4& v) {
    if (c == nullptr && (r.flags & Tied) != 0) {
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
            if ((r.flags & OnTarget) != 0) {
                onTarget_.items[r.extra].set(*c, v.x);
            } else {
                accessors_.items[r.extra].setter(v.x);
            }
            break;
        case TweenKind::Sequence:
            break;
    }
}

void TweenManager::ApplyLocal(Record& r, Component* c, double local) {
    float progress;
    if (r.loops == 1) {
        progress = std::min(static_cast<float>(local) * r.invDuration, 1.0f);
    } else {
        const double cycle = std::floor((local + TimeSlack) / r.duration);
        progress = std::min(
            static_cast<float>(std::max(local - cycle * r.duration, 0.0)) * r.invDuration, 1.0f);
        if (r.mode == LoopMode::PingPong && (static_cast<std::int64_t>(cycle) & 1) != 0) {
            progress = 1.0f - progress;
        }
    }
    Write(r, c, Interpolate(r.kind, r.from, r.to, EaseAt(r.ease, progress)));
}

void TweenManager::WriteEnd(Record& r, Component* c) {
    if ((r.flags & Started) == 0) {
        Capture(r, c);
    }
    // An even number of forth-and-back cycles ends where it began.
    const bool backAtStart = r.mode == LoopMode::PingPong && r.loops > 0 && r.loops % 2 == 0;
    Write(r, c, backAtStart ? r.from : r.to);
}

std::function<void()> TweenManager::TakeCallback(Record& r) {
    std::function<void()> callback;
    if (r.callback != None) {
        callback = std::move(callbacks_.items[r.callback]);
    }
    return callback;
}

void TweenManager::Retire(Record& r) {
    if ((r.flags & Retired) != 0) {
        return;
    }
    if ((r.flags & Nested) == 0) {
        --topLevel_;
    }
    r.flags |= Retired;
    slots_[r.slot].id = 0;
    freeSlots_.push_back(r.slot);
    if (r.callback != None) {
        callbacks_.Remove(r.callback);
        r.callback = None;
    }
    if (r.kind == TweenKind::Accessor && (r.flags & OnTarget) != 0) {
        onTarget_.Remove(r.extra);
    } else if (r.kind == TweenKind::Accessor) {
        accessors_.Remove(r.extra);
    } else if (r.kind == TweenKind::Sequence) {
        sequences_.Remove(r.extra);
    }
    r.targetId = 0;
    ++retired_;
}

void TweenManager::RetireSequence(Record& s) {
    for (const Step& step : sequences_.items[s.extra].steps) {
        if (Record* r = Find(step.tween)) {
            Retire(*r);
        }
    }
    Retire(s);
}

void TweenManager::Advance(float deltaTime) {
    const std::size_t count = records_.size();
    // Tweens on one object tend to sit together; their target is looked up once per run.
    ObjectId cachedId = 0;
    Component* cached = nullptr;
    bool cachedGone = false;
    // Callbacks may add records (which wait for the next frame) or clear everything.
    for (std::size_t i = 0; i < count && i < records_.size(); ++i) {
        Record& r = records_[i];
        if ((r.flags & (Retired | Nested)) != 0) {
            continue;
        }
        if (r.kind == TweenKind::Sequence) {
            AdvanceSequence(i, deltaTime);
            cachedId = 0;
            continue;
        }
        Component* c = nullptr;
        if ((r.flags & Tied) != 0) {
            if (r.targetId != cachedId) {
                cachedId = r.targetId;
                cached = TargetOf(r);
                cachedGone = cached == nullptr || cached->IsDestroyPending();
            }
            if (cachedGone) {
                Retire(r);
                continue;
            }
            c = cached;
        }
        if (AdvanceTween(r, c, deltaTime)) {
            cachedId = 0;
        }
    }
    Sweep();
}

bool TweenManager::AdvanceTween(Record& r, Component* c, float deltaTime) {
    r.played += deltaTime;
    double local = r.played - r.delay;
    if (local < -TimeSlack) {
        return false;
    }
    if ((r.flags & Started) == 0) {
        Capture(r, c);
    }
    // Cycle by cycle rather than by division: a cycle ends at most a few times per frame.
    while (local + TimeSlack >= r.duration) {
        if (r.duration <= 0.0f || (r.loops >= 0 && r.cyclesDone + 1 >= r.loops)) {
            WriteEnd(r, c);
            std::function<void()> done = TakeCallback(r);
            Retire(r);
            // Last: the callback may add or stop tweens, and `r` may move.
            if (done) {
                done();
            }
            return true;
        }
        ++r.cyclesDone;
        r.played -= r.duration;
        local -= r.duration;
    }
    float progress = std::min(static_cast<float>(std::max(local, 0.0)) * r.invDuration, 1.0f);
    if (r.mode == LoopMode::PingPong && (r.cyclesDone & 1) != 0) {
        progress = 1.0f - progress;
    }
    const float eased = EaseAt(r.ease, progress);
    if (r.kind == TweenKind::Field) {
        // The bulk case, kept free of calls.
        *r.field = r.from.x + (r.to.x - r.from.x) * eased;
        return false;
    }
    Write(r, c, Interpolate(r.kind, r.from, r.to, eased));
    return r.kind == TweenKind::Accessor;
}

void TweenManager::AdvanceSequence(std::size_t index, float deltaTime) {
    Record& s = records_[index];
    if (SequenceGone(s)) {
        RetireSequence(s);
        return;
    }
    s.played += deltaTime;
    const double local = s.played - s.delay;
    if (local < -TimeSlack) {
        return;
    }
    s.flags |= Started;
    const TweenKey key = KeyOf(s);
    const double length = sequences_.items[s.extra].length;
    Callbacks fired;
    bool ended = false;
    if (length <= TimeSlack) {
        MoveSequence(s, 0, length, fired);
        ended = true;
    } else {
        const double total = s.loops < 0 ? Forever : length * s.loops;
        if (local + TimeSlack >= total) {
            MoveSequence(s, s.loops - 1, length, fired);
            ended = true;
        } else {
            const double cycle = std::floor((local + TimeSlack) / length);
            MoveSequence(s, static_cast<std::int64_t>(cycle), std::max(local - cycle * length, 0.0),
                         fired);
        }
    }
    Conclude(key, fired, ended);
}

void TweenManager::MoveSequence(Record& s, std::int64_t cycle, double position, Callbacks& fired) {
    SequenceData& data = sequences_.items[s.extra];
    auto backward = [&s](std::int64_t c) { return s.mode == LoopMode::PingPong && (c & 1) != 0; };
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
                Record* r = Find(step->tween);
                if (r != nullptr && (r->flags & Started) != 0) {
                    Write(*r, TargetOf(*r), r->from);
                }
                step->state = StepState::AtStart;
            }
        } else if (!backward(data.cycle)) {
            for (Step& step : data.steps) {
                step.state = StepState::AtStart;
            }
        }
    }
    if (backward(data.cycle)) {
        DriveBackward(data, data.length - position);
    } else {
        DriveForward(data, position, fired);
    }
}

void TweenManager::DriveForward(SequenceData& data, double position, Callbacks& fired) {
    for (Step& step : data.steps) {
        if (step.state == StepState::AtEnd || step.start > position + TimeSlack) {
            continue;
        }
        Record* r = Find(step.tween);
        if (r == nullptr) {
            continue;
        }
        Component* c = TargetOf(*r);
        const double local = position - step.start;
        if (local + TimeSlack >= step.span) {
            WriteEnd(*r, c);
            step.state = StepState::AtEnd;
            if (r->callback != None && callbacks_.items[r->callback]) {
                // A copy: the step runs again next cycle, and its callback may add tweens.
                fired.push_back(callbacks_.items[r->callback]);
            }
        } else {
            if ((r->flags & Started) == 0) {
                Capture(*r, c);
            }
            ApplyLocal(*r, c, std::max(local, 0.0));
            step.state = StepState::Running;
        }
    }
}

void TweenManager::DriveBackward(SequenceData& data, double position) {
    for (auto step = data.steps.rbegin(); step != data.steps.rend(); ++step) {
        if (step->state == StepState::AtStart) {
            continue;
        }
        Record* r = Find(step->tween);
        if (r == nullptr) {
            continue;
        }
        const double local = position - step->start;
        if (local <= TimeSlack) {
            Write(*r, TargetOf(*r), r->from);
            step->state = StepState::AtStart;
        } else if (local + TimeSlack < step->span) {
            ApplyLocal(*r, TargetOf(*r), local);
            step->state = StepState::Running;
        }
    }
}

void TweenManager::Conclude(TweenKey key, Callbacks& fired, bool ended) {
    for (std::function<void()>& callback : fired) {
        if (!IsAlive(key)) {
            return;
        }
        callback();
    }
    Record* s = Find(key);
    if (!ended || s == nullptr) {
        return;
    }
    std::function<void()> done = TakeCallback(*s);
    RetireSequence(*s);
    if (done) {
        done();
    }
}

void TweenManager::Stop(TweenKey key, bool jumpToEnd) {
    Record* r = Find(key);
    // A tween inside a sequence belongs to it.
    if (r == nullptr || (r->flags & Nested) != 0) {
        return;
    }
    if (r->kind == TweenKind::Sequence) {
        if (!jumpToEnd || SequenceGone(*r)) {
            RetireSequence(*r);
            return;
        }
        Callbacks fired;
        const std::int64_t last = r->loops < 0 ? sequences_.items[r->extra].cycle : r->loops - 1;
        MoveSequence(*r, last, sequences_.items[r->extra].length, fired);
        Conclude(key, fired, true);
        return;
    }
    if (!jumpToEnd || TargetGone(*r)) {
        Retire(*r);
        return;
    }
    WriteEnd(*r, TargetOf(*r));
    std::function<void()> done = TakeCallback(*r);
    Retire(*r);
    if (done) {
        done();
    }
}

bool TweenManager::Animates(const Record& r, const Object* target) const {
    const Component* c = TargetOf(r);
    if (c != nullptr && (c == target || c->gameObject() == target)) {
        return true;
    }
    if (r.kind != TweenKind::Sequence) {
        return false;
    }
    for (const Step& step : sequences_.items[r.extra].steps) {
        const Record* nested = Find(step.tween);
        if (nested != nullptr && Animates(*nested, target)) {
            return true;
        }
    }
    return false;
}

int TweenManager::StopAll(const Object* target, bool jumpToEnd) {
    if (target == nullptr) {
        return 0;
    }
    std::vector<TweenKey> matches;
    for (const Record& r : records_) {
        if ((r.flags & (Retired | Nested)) == 0 && Animates(r, target)) {
            matches.push_back(KeyOf(r));
        }
    }
    // Stopping runs callbacks when jumping to the end, and they may change the records.
    for (TweenKey key : matches) {
        Stop(key, jumpToEnd);
    }
    return static_cast<int>(matches.size());
}

void TweenManager::Clear() {
    records_.clear();
    for (SlotEntry& slot : slots_) {
        slot.id = 0;
    }
    freeSlots_.clear();
    for (std::uint32_t i = static_cast<std::uint32_t>(slots_.size()); i > 0; --i) {
        freeSlots_.push_back(i - 1);
    }
    callbacks_ = {};
    accessors_ = {};
    onTarget_ = {};
    sequences_ = {};
    retired_ = 0;
    topLevel_ = 0;
}

void TweenManager::Sweep() {
    // In bulk, once an eighth of the array is dead: each death then costs O(1) moves on average,
    // and the survivors keep their order.
    if (retired_ == 0 || retired_ * 8 < records_.size()) {
        return;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        if ((records_[i].flags & Retired) != 0) {
            continue;
        }
        if (kept != i) {
            records_[kept] = records_[i];
        }
        slots_[records_[kept].slot].dense = static_cast<std::uint32_t>(kept);
        ++kept;
    }
    records_.resize(kept);
    retired_ = 0;
}

void TweenManager::Append(TweenKey sequence, TweenKey tween, double at) {
    Record* s = FindSequence(sequence);
    Record* t = Find(tween);
    if (s == nullptr || t == nullptr || t == s || t->kind == TweenKind::Sequence ||
        (t->flags & Nested) != 0) {
        return;
    }
    const double start = std::max(at, 0.0) + t->delay;
    // A step repeats within each cycle of its sequence; "forever" would never let it end.
    const double span = double(t->duration) * (t->loops < 0 ? 1 : t->loops);
    t->flags |= Nested;
    --topLevel_;
    SequenceData& data = sequences_.items[s->extra];
    data.steps.push_back({tween, start, span, StepState::AtStart});
    data.lastStart = start;
    data.length = std::max(data.length, start + span);
    s->duration = static_cast<float>(data.length);
}

void TweenManager::SequenceThen(TweenKey sequence, TweenKey tween) {
    if (const Record* s = FindSequence(sequence)) {
        Append(sequence, tween, sequences_.items[s->extra].length);
    }
}

void TweenManager::SequenceWith(TweenKey sequence, TweenKey tween) {
    if (const Record* s = FindSequence(sequence)) {
        Append(sequence, tween, sequences_.items[s->extra].lastStart);
    }
}

void TweenManager::SequenceAt(TweenKey sequence, float time, TweenKey tween) {
    Append(sequence, tween, time);
}

void TweenManager::SequenceThenWait(TweenKey sequence, float seconds) {
    if (Record* s = FindSequence(sequence)) {
        SequenceData& data = sequences_.items[s->extra];
        data.lastStart = data.length;
        data.length += std::max(seconds, 0.0f);
        s->duration = static_cast<float>(data.length);
    }
}

void TweenManager::SequenceWaitFirst(TweenKey sequence, float seconds) {
    Record* s = FindSequence(sequence);
    if (s == nullptr) {
        return;
    }
    const float gap = std::max(seconds, 0.0f);
    SequenceData& data = sequences_.items[s->extra];
    for (Step& step : data.steps) {
        step.start += gap;
    }
    data.lastStart += gap;
    data.length += gap;
    s->duration = static_cast<float>(data.length);
}

}  // namespace engine
