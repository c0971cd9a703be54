// The calls each component gets as it wakes, is switched on and off, starts and updates.
#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace engine {
namespace {

bool RunsBefore(const Component* a, const Component* b) {
    const int orderA = a->Type().executionOrder;
    const int orderB = b->Type().executionOrder;
    return orderA != orderB ? orderA < orderB : a->GetInstanceID() < b->GetInstanceID();
}

// The call is a template argument, so each walk makes a plain virtual call per component.
template <void (Component::*Call)()>
void CallEach(const std::vector<Component*>& list) {
    // Only the start step appends to the lists, so indices stay valid during the walk.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (c->isActiveAndEnabled()) {
            (c->*Call)();
        }
    }
}

}  // namespace

void World::OnComponentAdded(Component& component) {
    component.sequence_ = nextSequence_++;
    Restructured();
    if (component.owner_->live_ && component.owner_->activeInHierarchy_) {
        std::vector<Component*> one{&component};
        Awaken(one);
    }
}

void World::Awaken(std::vector<Component*>& components) {
    std::stable_sort(components.begin(), components.end(),
                     [](const Component* a, const Component* b) {
                         return a->Type().executionOrder < b->Type().executionOrder;
                     });
    for (Component* c : components) {
        // An earlier creation call may have deactivated or destroyed this one's object.
        if (c->destroyPending_ || !c->owner_->activeInHierarchy_) {
            continue;
        }
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        if (c->enabled_ && !c->enableNotified_ && !c->destroyPending_ &&
            c->owner_->activeInHierarchy_) {
            c->enableNotified_ = true;
            c->OnEnable();
            if (!c->started_ && !c->startQueued_) {
                c->startQueued_ = true;
                startQueue_.push_back(c);
            }
        }
    }
}

void World::NotifyEnabledChanged(Component& c) {
    Restructured();
    if (c.destroyPending_ || !c.owner_->activeInHierarchy_) {
        return;
    }
    if (c.enabled_) {
        std::vector<Component*> one{&c};
        Awaken(one);
    } else if (c.enableNotified_) {
        c.enableNotified_ = false;
        c.OnDisable();
    }
}

void World::SetActiveRecursive(GameObject* object) {
    Restructured();
    std::vector<GameObject*> tree;
    CollectTree(object, tree);
    std::vector<bool> wasActive;
    wasActive.reserve(tree.size());
    for (GameObject* go : tree) {
        wasActive.push_back(go->activeInHierarchy_);
    }
    object->RefreshActiveInHierarchy();
    std::vector<Component*> woken;
    for (std::size_t i = 0; i < tree.size(); ++i) {
        GameObject* go = tree[i];
        if (wasActive[i] && !go->activeInHierarchy_) {
            for (const auto& c : go->components_) {
                // At once, not at the next routine step: an object switched off and on again
                // within one frame must not find its old routines still running.
                scheduler.StopAll(*c);
                if (c->enableNotified_) {
                    c->enableNotified_ = false;
                    c->OnDisable();
                }
            }
        } else if (!wasActive[i] && go->activeInHierarchy_) {
            for (const auto& c : go->components_) {
                woken.push_back(c.get());
            }
        }
    }
    Awaken(woken);
}

void World::RunStarts() {
    std::vector<Component*> queue;
    queue.swap(startQueue_);
    std::sort(queue.begin(), queue.end(), RunsBefore);
    for (Component* c : queue) {
        c->startQueued_ = false;
        if (c->started_ || !c->isActiveAndEnabled()) {
            continue;
        }
        c->started_ = true;
        c->Start();
        if (c->type_->hasUpdate) {
            updateListSorted_ =
                updateListSorted_ && (updateList_.empty() || RunsBefore(updateList_.back(), c));
            updateList_.push_back(c);
        }
        if (c->type_->hasLateUpdate) {
            updateListSorted_ = updateListSorted_ &&
                                (lateUpdateList_.empty() || RunsBefore(lateUpdateList_.back(), c));
            lateUpdateList_.push_back(c);
        }
    }
    if (!updateListSorted_) {
        std::sort(updateList_.begin(), updateList_.end(), RunsBefore);
        std::sort(lateUpdateList_.begin(), lateUpdateList_.end(), RunsBefore);
        updateListSorted_ = true;
    }
}

void World::RunUpdates() {
    CallEach<&Component::Update>(updateList_);
}

void World::RunLateUpdates() {
    CallEach<&Component::LateUpdate>(lateUpdateList_);
}

}  // namespace engine
