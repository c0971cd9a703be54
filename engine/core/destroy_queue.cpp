// Destroy is deferred: a destroyed object is marked and hidden from updates and triggers at once,
// and freed by one flush at the end of the frame, so no walk ever meets a freed object.
#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

void World::Destroy(GameObject* object, float delaySeconds) {
    if (object == nullptr) {
        return;
    }
    if (delaySeconds > 0.0f) {
        delayedDestroys_.push_back({object, nullptr, time.time + delaySeconds});
        return;
    }
    MarkDestroy(object);
}

void World::Destroy(Component* component, float delaySeconds) {
    if (component == nullptr) {
        return;
    }
    if (delaySeconds > 0.0f) {
        delayedDestroys_.push_back({nullptr, component, time.time + delaySeconds});
        return;
    }
    if (component->IsA<Transform>()) {
        Log::Warning("a transform cannot be destroyed on its own; destroy '%s' instead",
                     component->name().c_str());
        return;
    }
    MarkDestroy(component);
}

// Marks the whole tree but queues only its root, because FlushDestroyed collects the descendants
// again. The pending flag makes a second request for the same object do nothing.
void World::MarkDestroy(GameObject* object) {
    if (object->destroyPending_) {
        return;
    }
    Restructured();
    std::vector<GameObject*> tree;
    CollectTree(object, tree);
    for (GameObject* go : tree) {
        go->destroyPending_ = true;
        for (const auto& c : go->components_) {
            c->destroyPending_ = true;
            c->OnDestroyRequested();
        }
    }
    destroyQueue_.push_back(object);
}

void World::MarkDestroy(Component* component) {
    if (component->destroyPending_) {
        return;
    }
    Restructured();
    component->destroyPending_ = true;
    component->OnDestroyRequested();
    componentDestroyQueue_.push_back(component);
}

// Delayed requests go first, so those that fall due now are freed by this same flush.
void World::FlushDestroys() {
    FlushDelayedDestroys();
    FlushDestroyed();
}

void World::FlushDelayedDestroys() {
    std::vector<DelayedDestroy> due;
    std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) {
        if (!d.object && !d.component) {
            return true;
        }
        if (d.dueAt <= time.time + 1e-6) {
            due.push_back(d);
            return true;
        }
        return false;
    });
    for (const DelayedDestroy& d : due) {
        Destroy(d.object.Get());
        Destroy(d.component.Get());
    }
}

void World::FlushDestroyed() {
    // Destroy calls may destroy more; keep going until nothing is left to free.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<GameObject*> roots;
        // Swapping empties the members first, so objects destroyed by the callbacks below queue
        // for the next pass and do not disturb the vectors of this one.
        roots.swap(destroyQueue_);
        std::vector<Component*> lone;
        lone.swap(componentDestroyQueue_);
        Restructured();

        // A root whose parent is going too is already in that parent's tree.
        std::erase_if(roots, [](const GameObject* root) {
            // If A and its child B were both destroyed, B is dropped here and found once through
            // A; kept, it would be collected twice and removed from the pool twice.
            const Transform* parent = root->transform_->parent();
            return parent != nullptr && parent->gameObject()->destroyPending_;
        });
        std::vector<GameObject*> dying;
        for (GameObject* root : roots) {
            CollectTree(root, dying);
        }
        std::vector<Component*> dyingComponents;
        for (GameObject* go : dying) {
            for (const auto& c : go->components_) {
                dyingComponents.push_back(c.get());
            }
        }
        for (Component* c : lone) {
            // A component whose object is dying too was already gathered with that object; adding
            // it again would run its OnDestroy twice.
            if (!c->owner_->destroyPending_) {
                dyingComponents.push_back(c);
            }
        }
        for (Component* c : dyingComponents) {
            if (c->enableNotified_) {
                c->enableNotified_ = false;
                c->OnDisable();
            }
        }
        for (Component* c : dyingComponents) {
            if (c->awoken_) {
                c->OnDestroy();
            }
        }
        auto gone = [](const Component* c) { return c->destroyPending_; };
        std::erase_if(startQueue_, gone);
        std::erase_if(updateList_, gone);
        std::erase_if(lateUpdateList_, gone);
        for (Component* c : lone) {
            if (!c->owner_->destroyPending_) {
                std::erase_if(c->owner_->components_, [c](const auto& p) { return p.get() == c; });
            }
        }
        // A destroyed child may sit under a parent that lives on.
        for (GameObject* root : roots) {
            root->transform_->DetachFromParent();
        }
        for (GameObject* go : dying) {
            RemoveFromPool(go);
        }
    }
}

// Marks all roots before a single flush, so their OnDisable calls run before the first OnDestroy.
void World::DestroyEverything() {
    for (GameObject* root : RootObjects()) {
        MarkDestroy(root);
    }
    FlushDestroyed();
}

}  // namespace engine
