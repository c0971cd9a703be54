#include "engine/physics/trigger_dispatch.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"

namespace engine {
namespace {

void Notify(Component* self, Component* other, bool is2D) {
    if (self->IsDestroyPending() || other->IsDestroyPending()) {
        return;
    }
    // A handler may add components to its own object; those wait for the next entry.
    std::vector<Component*> receivers;
    for (const auto& c : self->gameObject()->Components()) {
        receivers.push_back(c.get());
    }
    for (Component* receiver : receivers) {
        if (receiver->isActiveAndEnabled() && !other->IsDestroyPending()) {
            if (is2D) {
                receiver->OnTriggerEnter2D(static_cast<Collider2D&>(*other));
            } else {
                receiver->OnTriggerEnter(static_cast<Collider&>(*other));
            }
        }
    }
}

}  // namespace

void RaiseTriggerEntries(const std::vector<TriggerContact>& contacts) {
    for (const TriggerContact& contact : contacts) {
        Component* a = contact.a.Get();
        Component* b = contact.b.Get();
        // Entries are raised after the step, so a handler of an earlier one may already have
        // taken a volume out (a score box that took one cake, a spike that flattened): a volume
        // that left the world meets nothing more, in this step as in the next. Both sides of a
        // pair that met still hear each other.
        if (a == nullptr || b == nullptr || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) {
            continue;
        }
        Notify(a, b, contact.is2D);
        if (contact.b.Get() != nullptr && contact.a.Get() != nullptr) {
            Notify(b, a, contact.is2D);
        }
    }
}

}  // namespace engine
