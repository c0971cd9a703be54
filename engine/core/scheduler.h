#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class Component;

using RoutineId = std::uint64_t;

// Runs timed routines and delayed calls at their step of the frame. Each entry is owned by a
// component: it is dropped when the component is freed, and routines also end when the
// component's object stops being active (as a stopped object's routines do not come back).
class Scheduler {
  public:
    ~Scheduler();

    // Runs the routine up to its first pause, then keeps it until it ends.
    RoutineId Start(Component& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component& owner);
    void Invoke(Component& owner, std::function<void()> call, float delaySeconds);
    void CancelInvokes(const Component& owner);

    // Step 7 of the frame.
    void Run();
    // Drops every entry whose owner is gone or has gone inactive.
    void DropInactive();
    std::size_t RoutineCount() const { return routines_.size(); }

  private:
    struct RoutineEntry {
        RoutineId id;
        Ref<Component> owner;
        Routine::Handle handle;
    };
    struct InvokeEntry {
        Ref<Component> owner;
        double dueAt;
        std::function<void()> call;
    };

    bool Resume(RoutineEntry& entry);
    static bool Due(const Routine::promise_type& promise);

    std::vector<RoutineEntry> routines_;
    std::vector<InvokeEntry> invokes_;
    RoutineId nextId_ = 1;
};

}  // namespace engine
