/*
 * Keeps suspended coroutines and delayed calls in two lists and goes through both once per Run. A
 * routine's co_await writes its deadline into its promise, Due compares that with the World's
 * time, and Resume carries it on to its next pause. Stopping or cancelling just clears an entry's
 * owner; DropInactive later removes ownerless entries and destroys their coroutine frames. That
 * delay lets game code stop or start things while Run is walking the lists.
 */
#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Game time is a sum of frame times; a wait of 0.2 s at 1/60 s must land on frame 12, not 13,
// whatever the rounding of the sum.
constexpr double TimeSlack = 1e-6;

// A null reference covers both a freed owner and an entry that was stopped, so this one test
// decides what runs and what DropInactive removes.
bool OwnerRunnable(const Ref<Component>& owner) {
    const Component* c = owner.Get();
    return c != nullptr && !c->IsDestroyPending() && c->gameObject()->activeInHierarchy();
}

}  // namespace

Routine::promise_type::Pause Routine::promise_type::await_transform(WaitForSeconds wait) {
    const World& engine = World::Current();
    if (wait.seconds > 0.0f) {
        // The deadline goes into the promise because the Pause returned here does nothing but
        // suspend. A pause of 0.2 s begun at time 1.0 is due at 1.2; one of 0 begun in frame 5 is
        // due in frame 6.
        waitsForTime = true;
        resumeAt = engine.time.time + wait.seconds;
    } else {
        waitsForTime = false;
        resumeFrame = engine.time.frameCount + 1;
    }
    return {};
}

Scheduler::~Scheduler() {
    for (RoutineEntry& entry : routines_) {
        // Entries hold bare handles that free nothing by themselves, so the frames are destroyed
        // by hand.
        entry.handle.destroy();
    }
}

bool Scheduler::Due(const Routine::promise_type& p) {
    const World& engine = World::Current();
    // With a deadline of 1.2, a summed time of 1.1999995 already counts as due.
    return p.waitsForTime ? engine.time.time + TimeSlack >= p.resumeAt
                          : engine.time.frameCount >= p.resumeFrame;
}

RoutineId Scheduler::Start(Component& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) {
        // Ids start at 1, so 0 can stand for a routine that was never started.
        return 0;
    }
    RoutineEntry entry{nextId_++, Ref<Component>(&owner), handle};
    if (!Resume(entry)) {
        // A routine that ends or fails before its first pause is never listed. Its id is still
        // returned, but stopping it finds nothing.
        handle.destroy();
        return entry.id;
    }
    routines_.push_back(entry);
    return entry.id;
}

// Returns false once the routine has finished or thrown. The frame outlives its end, since
// final_suspend suspends, so the promise can still be read here and the caller must see to the
// destroying.
bool Scheduler::Resume(RoutineEntry& entry) {
    entry.handle.resume();
    if (entry.handle.promise().error) {
        try {
            std::rethrow_exception(entry.handle.promise().error);
        } catch (const std::exception& e) {
            Log::Error("a timed routine of '%s' failed: %s",
                       entry.owner ? entry.owner->name().c_str() : "?", e.what());
        }
        return false;
    }
    return !entry.handle.done();
}

void Scheduler::Stop(RoutineId id) {
    for (RoutineEntry& entry : routines_) {
        if (entry.id == id) {
            // The frame is not destroyed here because the routine may be stopping itself; it then
            // runs on to its next pause and is dropped afterwards.
            entry.owner = nullptr;
        }
    }
}

void Scheduler::StopAll(const Component& owner) {
    for (RoutineEntry& entry : routines_) {
        if (entry.owner.Get() == &owner) {
            entry.owner = nullptr;
        }
    }
}

void Scheduler::Invoke(Component& owner, std::function<void()> call, float delaySeconds) {
    invokes_.push_back({Ref<Component>(&owner),
                        World::Current().time.time + std::max(delaySeconds, 0.0f),
                        std::move(call)});
}

void Scheduler::CancelInvokes(const Component& owner) {
    for (InvokeEntry& entry : invokes_) {
        if (entry.owner.Get() == &owner) {
            entry.owner = nullptr;
        }
    }
}

void Scheduler::Run() {
    // Routines started by a resumed routine are appended and wait for the next frame.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy, because the resumed routine may start others, and the growing vector would leave
        // a reference dangling.
        RoutineEntry entry = routines_[i];
        if (!OwnerRunnable(entry.owner) || !Due(entry.handle.promise())) {
            continue;
        }
        if (!Resume(entry)) {
            routines_[i].owner = nullptr;
        }
    }
    const double now = World::Current().time.time;
    // Counted after the routines have run, so a zero-delay call they add runs in this same frame,
    // while one added by a delayed call waits for the next Run.
    const std::size_t invokeCount = invokes_.size();
    for (std::size_t i = 0; i < invokeCount; ++i) {
        // A component destroyed earlier in this frame is already gone as far as the game knows.
        const Component* owner = invokes_[i].owner.Get();
        if (owner != nullptr && !owner->IsDestroyPending() &&
            invokes_[i].dueAt <= now + TimeSlack) {
            // The call is moved out and its entry cleared before it runs, since it may add entries
            // and so move the vector's storage.
            std::function<void()> call = std::move(invokes_[i].call);
            invokes_[i].owner = nullptr;
            call();
        }
    }
    DropInactive();
}

void Scheduler::DropInactive() {
    std::erase_if(routines_, [](RoutineEntry& entry) {
        if (OwnerRunnable(entry.owner)) {
            return false;
        }
        entry.handle.destroy();
        return true;
    });
    std::erase_if(invokes_, [](const InvokeEntry& entry) {
        const Component* c = entry.owner.Get();
        // Unlike routines, delayed calls survive their object being inactive.
        return c == nullptr || c->IsDestroyPending();
    });
}

}  // namespace engine
