/*
 * Makes tweens and sequences as records named by keys, moves them along each frame and ends them.
 * Advance walks the records by index, sends plain tweens through AdvanceTween and sequences
 * through AdvanceSequence, and sweeps retired records once the walk is over. A completion callback
 * is taken out of its record, the record is retired, and only then does the callback run, because
 * it may add, stop or clear tweens. For the same reason, code that continues after a callback
 * looks its record up again by key. topLevel_ counts the live records that stand outside a
 * sequence.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/assert.h"
#include "engine/core/component.h"

namespace engine {
namespace {

constexpr std::uint8_t Started = TweenRecord::Started;
constexpr std::uint8_t Retired = TweenRecord::Retired;
constexpr std::uint8_t Nested = TweenRecord::Nested;
constexpr std::uint8_t Tied = TweenRecord::Tied;

}  // namespace

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

// The create calls go through here so that topLevel_ rises with each new record. It falls again in
// Retire, or in Append when the tween joins a sequence.
TweenRecord& TweenManager::NewRecord(TweenKind kind, Component* target, float duration) {
    ++topLevel_;
    return table_.Add(kind, target, duration);
}

TweenKey TweenManager::Create(TweenKind kind, Component* target, const Vector4& to,
                              float duration) {
    CAKERUN_ASSERT(
        kind != TweenKind::Field && kind != TweenKind::Accessor && kind != TweenKind::Sequence,
        "field, accessor and sequence tweens are made by their own calls");
    // Checked before NewRecord, so a refused call leaves neither a record nor a raised count
    // behind.
    if (target == nullptr) {
        return {};
    }
    TweenRecord& r = NewRecord(kind, target, duration);
    r.to = TweenValues::Target(kind, to);
    return table_.KeyOf(r);
}

TweenKey TweenManager::CreateField(Component* owner, float* field, float to, float duration) {
    // Only the field pointer is required; a null owner is passed on to the record as it is.
    if (field == nullptr) {
        return {};
    }
    TweenRecord& r = NewRecord(TweenKind::Field, owner, duration);
    r.field = field;
    r.to.x = to;
    return table_.KeyOf(r);
}

TweenKey TweenManager::CreateAccessor(Component* owner, std::function<float()> getter,
                                      std::function<void(float)> setter, float to, float duration) {
    if (!getter || !setter) {
        return {};
    }
    TweenRecord& r = NewRecord(TweenKind::Accessor, owner, duration);
    r.to.x = to;
    values_.AddAccessor(r, std::move(getter), std::move(setter));
    return table_.KeyOf(r);
}

TweenKey TweenManager::CreateAccessor(Component* target, TweenAccessor accessor, float to,
                                      float duration) {
    if (target == nullptr || accessor.get == nullptr || accessor.set == nullptr) {
        return {};
    }
    TweenRecord& r = NewRecord(TweenKind::Accessor, target, duration);
    r.to.x = to;
    values_.AddAccessor(r, accessor);
    return table_.KeyOf(r);
}

TweenKey TweenManager::CreateSequence(Component* owner) {
    // The duration starts at zero and is rewritten by the sequencer each time a step or a wait
    // makes the sequence longer.
    TweenRecord& r = NewRecord(TweenKind::Sequence, owner, 0.0f);
    r.extra = sequencer_.Add();
    return table_.KeyOf(r);
}

// Gives null for a dead key and also for the key of a plain tween, so the sequence calls built on
// it do nothing in either case.
TweenRecord* TweenManager::FindSequence(TweenKey key) {
    TweenRecord* r = table_.Find(key);
    return r != nullptr && r->kind == TweenKind::Sequence ? r : nullptr;
}

bool TweenManager::IsAlive(TweenKey key) const {
    return table_.Find(key) != nullptr;
}

bool TweenManager::IsInSequence(TweenKey key) const {
    const TweenRecord* r = table_.Find(key);
    return r != nullptr && (r->flags & Nested) != 0;
}

void TweenManager::SetEase(TweenKey key, Ease ease) {
    if (TweenRecord* r = table_.Find(key)) {
        r->ease = ease;
    }
}

void TweenManager::SetDelay(TweenKey key, float seconds) {
    // A sequence fixed its steps' places when they joined it.
    if (TweenRecord* r = table_.Find(key); r != nullptr && (r->flags & Nested) == 0) {
        r->delay = std::max(seconds, 0.0f);
    }
}

void TweenManager::SetLoops(TweenKey key, int cycles, LoopMode mode) {
    if (TweenRecord* r = table_.Find(key); r != nullptr && (r->flags & Nested) == 0) {
        // Any negative count becomes -1, which means endless, and zero becomes one cycle: -5 gives
        // -1, 0 gives 1, 3 stays 3.
        r->loops = cycles < 0 ? -1 : std::max(cycles, 1);
        r->mode = mode;
    }
}

void TweenManager::SetCallback(TweenKey key, std::function<void()> callback) {
    TweenRecord* r = table_.Find(key);
    if (r == nullptr) {
        return;
    }
    // The old slot goes back to the pool before a new one is taken, so replacing a callback does
    // not leak a slot. An empty callback just clears the old one.
    if (r->callback != TweenRecord::None) {
        callbacks_.Remove(r->callback);
        r->callback = TweenRecord::None;
    }
    if (callback) {
        r->callback = callbacks_.Add(std::move(callback));
    }
}

float TweenManager::CycleDuration(TweenKey key) const {
    const TweenRecord* r = table_.Find(key);
    return r != nullptr ? r->duration : 0.0f;
}

std::size_t TweenManager::ActiveCount() const {
    return topLevel_;
}

// One lost target is enough: if the owner or the target of any step is gone, the whole sequence
// counts as gone. Steps whose keys name nothing are passed over.
bool TweenManager::SequenceGone(const TweenRecord& s) const {
    if (s.TargetGone()) {
        return true;
    }
    for (const TweenSequencer::Step& step : sequencer_.Steps(s)) {
        const TweenRecord* r = table_.Find(step.tween);
        if (r != nullptr && r->TargetGone()) {
            return true;
        }
    }
    return false;
}

// Moves the callback out but leaves the index in the record, so that Retire still returns the slot
// to the pool. Call it before Retire, which empties that slot.
std::function<void()> TweenManager::TakeCallback(TweenRecord& r) {
    std::function<void()> callback;
    if (r.callback != TweenRecord::None) {
        callback = std::move(callbacks_[r.callback]);
    }
    return callback;
}

void TweenManager::Retire(TweenRecord& r) {
    // Guards against a second call, which would lower topLevel_ twice and put the same pool slot
    // on the free list twice.
    if ((r.flags & Retired) != 0) {
        return;
    }
    // A nested tween left the count when it was appended.
    if ((r.flags & Nested) == 0) {
        --topLevel_;
    }
    if (r.callback != TweenRecord::None) {
        callbacks_.Remove(r.callback);
        r.callback = TweenRecord::None;
    }
    if (r.kind == TweenKind::Accessor) {
        values_.RemoveAccessor(r);
    } else if (r.kind == TweenKind::Sequence) {
        sequencer_.Remove(r.extra);
    }
    table_.Free(r);
}

// Steps go first and the sequence last, because retiring the sequence resets the step list this
// loop is walking.
void TweenManager::RetireSequence(TweenRecord& s) {
    for (const TweenSequencer::Step& step : sequencer_.Steps(s)) {
        if (TweenRecord* r = table_.Find(step.tween)) {
            Retire(*r);
        }
    }
    Retire(s);
}

void TweenManager::Advance(float deltaTime) {
    // Fixes the end of the walk up front, so records added by callbacks during this frame are not
    // advanced in it.
    const std::size_t count = table_.Size();
    // Tweens on one object tend to sit together; their target is looked up once per run.
    ObjectId cachedId = 0;
    Component* cached = nullptr;
    bool cachedGone = false;
    // Callbacks may add records (which wait for the next frame) or clear everything.
    for (std::size_t i = 0; i < count && i < table_.Size(); ++i) {
        TweenRecord& r = table_[i];
        // Nested tweens are driven by their sequence; advancing them here as well would move them
        // twice.
        if ((r.flags & (Retired | Nested)) != 0) {
            continue;
        }
        if (r.kind == TweenKind::Sequence) {
            AdvanceSequence(i, deltaTime);
            // Steps can run setters, and callbacks can destroy objects, so the remembered target
            // must be looked up again.
            cachedId = 0;
            continue;
        }
        Component* c = nullptr;
        // An untied tween has no target to outlive, so it skips the check and runs with a null
        // component.
        if ((r.flags & Tied) != 0) {
            if (r.targetId != cachedId) {
                cachedId = r.targetId;
                cached = r.Target();
                cachedGone = cached == nullptr || cached->IsDestroyPending();
            }
            if (cachedGone) {
                // A tween whose target is gone ends silently: no end value is written and no
                // callback runs.
                Retire(r);
                continue;
            }
            c = cached;
        }
        if (AdvanceTween(r, c, deltaTime)) {
            cachedId = 0;
        }
    }
    // Sweeping waits until the walk is over, since removing records earlier would shift the
    // indices still to be visited.
    table_.Sweep();
}

bool TweenManager::AdvanceTween(TweenRecord& r, Component* c, float deltaTime) {
    r.played += deltaTime;
    double local = r.played - r.delay;
    if (local < -TweenRecord::TimeSlack) {
        return false;
    }
    // The start value is captured when the delay has passed, not at creation, so the tween sets
    // out from whatever the value is by then.
    if ((r.flags & Started) == 0) {
        values_.Capture(r, c);
    }
    // Cycle by cycle rather than by division: a cycle ends at most a few times per frame.
    while (local + TweenRecord::TimeSlack >= r.duration) {
        // A zero duration ends at once even when endless, as subtracting zero would keep this loop
        // going forever. With loops at 3, the tween ends when the third cycle is complete and
        // cyclesDone is still 2.
        if (r.duration <= 0.0f || (r.loops >= 0 && r.cyclesDone + 1 >= r.loops)) {
            values_.WriteEnd(r, c);
            std::function<void()> done = TakeCallback(r);
            Retire(r);
            // Last: the callback may add or stop tweens, and `r` may move.
            if (done) {
                done();
            }
            return true;
        }
        ++r.cyclesDone;
        // The delay stays inside played, so it is waited for only once. With delay 1, duration 2
        // and played 3.5, local is 2.5; after the wrap played is 1.5 and local 0.5.
        r.played -= r.duration;
        local -= r.duration;
    }
    // The time slack can end a cycle slightly early and leave local just below zero, hence the
    // lower clamp.
    float progress = std::min(static_cast<float>(std::max(local, 0.0)) * r.invDuration, 1.0f);
    if (r.mode == LoopMode::PingPong && (r.cyclesDone & 1) != 0) {
        // Flipped before easing, so the way back retraces the same curve: a quarter into an odd
        // cycle, progress 0.25 becomes 0.75.
        progress = 1.0f - progress;
    }
    const float eased = EaseAt(r.ease, progress);
    if (r.kind == TweenKind::Field) {
        // The bulk case, kept free of calls.
        *r.field = r.from.x + (r.to.x - r.from.x) * eased;
        return false;
    }
    values_.WriteEased(r, c, eased);
    // A setter is outside code that may destroy objects, so true tells Advance to forget its
    // cached target.
    return r.kind == TweenKind::Accessor;
}

void TweenManager::AdvanceSequence(std::size_t index, float deltaTime) {
    TweenRecord& s = table_[index];
    if (SequenceGone(s)) {
        RetireSequence(s);
        return;
    }
    // The key is taken before anything runs, because Conclude has to find the sequence again after
    // each callback.
    const TweenKey key = table_.KeyOf(s);
    Callbacks fired;
    const bool ended = sequencer_.Advance(s, deltaTime, fired);
    Conclude(key, fired, ended);
}

void TweenManager::Conclude(TweenKey key, Callbacks& fired, bool ended) {
    for (std::function<void()>& callback : fired) {
        // An earlier callback may have stopped this sequence or cleared everything; the remaining
        // step callbacks are then dropped.
        if (!IsAlive(key)) {
            return;
        }
        callback();
    }
    TweenRecord* s = table_.Find(key);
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
    TweenRecord* r = table_.Find(key);
    // A tween inside a sequence belongs to it.
    if (r == nullptr || (r->flags & Nested) != 0) {
        return;
    }
    if (r->kind == TweenKind::Sequence) {
        // With a target gone there is nothing left to write to, so a jump to the end becomes a
        // plain stop without callbacks.
        if (!jumpToEnd || SequenceGone(*r)) {
            RetireSequence(*r);
            return;
        }
        Callbacks fired;
        sequencer_.MoveToEnd(*r, fired);
        Conclude(key, fired, true);
        return;
    }
    if (!jumpToEnd || r->TargetGone()) {
        Retire(*r);
        return;
    }
    values_.WriteEnd(*r, r->Target());
    std::function<void()> done = TakeCallback(*r);
    Retire(*r);
    if (done) {
        done();
    }
}

// The recursion goes one level deep at most, since Append refuses a sequence as a step.
bool TweenManager::Animates(const TweenRecord& r, const Object* target) const {
    const Component* c = r.Target();
    if (c != nullptr && (c == target || c->gameObject() == target)) {
        return true;
    }
    if (r.kind != TweenKind::Sequence) {
        return false;
    }
    for (const TweenSequencer::Step& step : sequencer_.Steps(r)) {
        const TweenRecord* nested = table_.Find(step.tween);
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
    // Keys are gathered first, as stopping while walking the records could change them underfoot.
    // A match that an earlier callback already stopped is ignored by Stop but still counted in the
    // result.
    std::vector<TweenKey> matches;
    for (const TweenRecord& r : table_.Records()) {
        if ((r.flags & (Retired | Nested)) == 0 && Animates(r, target)) {
            matches.push_back(table_.KeyOf(r));
        }
    }
    // Stopping runs callbacks when jumping to the end, and they may change the records.
    for (TweenKey key : matches) {
        Stop(key, jumpToEnd);
    }
    return static_cast<int>(matches.size());
}

void TweenManager::Clear() {
    table_.Clear();
    callbacks_.Clear();
    values_.Clear();
    sequencer_.Clear();
    topLevel_ = 0;
}

void TweenManager::Append(TweenKey sequence, TweenKey tween, double at) {
    TweenRecord* s = FindSequence(sequence);
    TweenRecord* t = table_.Find(tween);
    // A tween can join one sequence only, and a sequence can join none, itself included. A refused
    // tween keeps running on its own.
    if (s == nullptr || t == nullptr || t == s || t->kind == TweenKind::Sequence ||
        (t->flags & Nested) != 0) {
        return;
    }
    // From here on the sequence drives and retires the tween, so it leaves the top-level count.
    t->flags |= Nested;
    --topLevel_;
    sequencer_.Append(*s, *t, tween, at);
}

void TweenManager::SequenceThen(TweenKey sequence, TweenKey tween) {
    if (const TweenRecord* s = FindSequence(sequence)) {
        Append(sequence, tween, sequencer_.End(*s));
    }
}

void TweenManager::SequenceWith(TweenKey sequence, TweenKey tween) {
    if (const TweenRecord* s = FindSequence(sequence)) {
        // LastStart already includes the delay of the step before, so a tween joining a step that
        // starts at 1.5 starts there too, plus its own delay.
        Append(sequence, tween, sequencer_.LastStart(*s));
    }
}

void TweenManager::SequenceAt(TweenKey sequence, float time, TweenKey tween) {
    Append(sequence, tween, time);
}

void TweenManager::SequenceThenWait(TweenKey sequence, float seconds) {
    if (TweenRecord* s = FindSequence(sequence)) {
        sequencer_.ThenWait(*s, seconds);
    }
}

void TweenManager::SequenceWaitFirst(TweenKey sequence, float seconds) {
    if (TweenRecord* s = FindSequence(sequence)) {
        sequencer_.WaitFirst(*s, seconds);
    }
}

}  // namespace engine
