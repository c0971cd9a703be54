/*
 * Runs a game frame by frame and takes its objects from creation to release. A new object is owned
 * by pool_; Adopt, or SwapScene for a loaded scene, places it in a scene, Awaken gives its
 * components Awake and OnEnable and queues them for Start, and RunStarts files them in the lists
 * that RunUpdates walks. Those queues and lists hold plain pointers, so Destroy only marks, and
 * FlushDestroyed takes components off the lists before it frees anything. Tick fixes the order of
 * these steps within a frame.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <cassert>
#include <functional>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"
#include "engine/prefs/memory_settings_store.h"

namespace engine {
namespace {

Engine* currentEngine = nullptr;

// Lower execution order runs first; a tie goes to the lower instance ID, so std::sort, which does
// not keep equal elements in place, still gives a repeatable order.
bool RunsBefore(const Component* a, const Component* b) {
    const int orderA = a->Type().executionOrder;
    const int orderB = b->Type().executionOrder;
    return orderA != orderB ? orderA < orderB : a->GetInstanceID() < b->GetInstanceID();
}

}  // namespace

// Handle 0 is the persistent scene, so the placeholder scene takes handle 1. It gives objects
// created before the first load a root list to live in.
Engine::Engine(std::uint64_t seed)
    : random(seed), settings_(std::make_unique<MemorySettingsStore>()) {
    previous_ = currentEngine;
    currentEngine = this;
    activeScene_ = {-1, "Untitled", nextSceneHandle_++};
}

// The settings are synced after the destroy calls, so values written in those calls are included.
// Engines must be destroyed in reverse order of creation, because each restores the engine that
// was current when it was built.
Engine::~Engine() {
    // The game is quitting: everything still alive gets its disable and destroy calls.
    for (GameObject* root : RootObjects()) {
        MarkDestroy(root);
    }
    FlushDestroyed();
    settings_->Sync();
    currentEngine = previous_;
}

Engine& Engine::Current() {
    assert(currentEngine != nullptr && "no engine is running");
    return *currentEngine;
}

bool Engine::HasCurrent() {
    return currentEngine != nullptr;
}

void Engine::Tick(float dt) {
    // Each Tick makes its own engine current and restores the outer one at the end, so several
    // engines can be ticked in turn.
    Engine* const outer = currentEngine;
    currentEngine = this;
    time.Advance(dt);
    input.BeginFrame();
    if (pendingLoad_ >= 0) {
        // Cleared before the load, so a LoadScene call made from an Awake or a sceneLoaded
        // subscriber is kept for the next frame and not wiped.
        const int index = std::exchange(pendingLoad_, -1);
        LoadSceneNow(index);
    }
    RunStarts();
    DispatchTriggers();
    // The interface takes the pointer before any behaviour updates, as a tap belongs to the
    // frame in which it happened.
    ui.Dispatch(input);
    RunUpdates(false);
    scheduler.Run();
    tweens.Advance(time.deltaTime);
    RunUpdates(true);
    // Drawn before the end-of-frame flush: what the player sees includes objects destroyed
    // during this frame, as they were when its updates ended.
    if (renderer_) {
        renderer_();
    }
    FlushDelayedDestroys();
    FlushDestroyed();
    currentEngine = outer;
}

// The object belongs to no scene yet: until Adopt or SwapScene places it, RootObjects does not
// list it and its components get no creation calls. poolIndex_ is its slot, so it is read before
// the push.
GameObject* Engine::CreateStaged(const std::string& name) {
    auto object = std::make_unique<GameObject>(name);
    GameObject* go = object.get();
    go->engine_ = this;
    go->poolIndex_ = pool_.size();
    go->transform_->sequence_ = nextSequence_++;
    pool_.push_back(std::move(object));
    return go;
}

GameObject* Engine::CreateGameObject(const std::string& name) {
    GameObject* go = CreateStaged(name);
    Adopt(go);
    return go;
}

// Appends depth first, a parent before its children: A with children B and C, where B holds D,
// gives A, B, D, C. It does not clear `out`, which lets FlushDestroyed gather several trees in one
// vector.
void Engine::CollectTree(GameObject* root, std::vector<GameObject*>& out) const {
    out.push_back(root);
    for (Transform* child : root->transform_->children_) {
        CollectTree(child->gameObject(), out);
    }
}

void Engine::Adopt(GameObject* root, Transform* parent, bool worldPositionStays) {
    assert(!root->live_ && root->transform_->parent_ == nullptr);
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    const int handle = parent != nullptr ? parent->gameObject()->sceneHandle_ : activeScene_.handle;
    for (GameObject* go : tree) {
        go->live_ = true;
        go->sceneHandle_ = handle;
    }
    if (parent != nullptr) {
        // A staged root has no parent, so its local pose is also its world pose. With local x = 1
        // under an unscaled, unrotated parent at x = 5 it lands at world x = 6, or stays at 1 when
        // worldPositionStays writes the saved pose back as world values.
        const Vector3 p = root->transform_->localPosition_;
        const Quaternion r = root->transform_->localRotation_;
        root->transform_->parent_ = parent;
        root->transform_->Moved();
        parent->children_.push_back(root->transform_);
        if (worldPositionStays) {
            root->transform_->SetPosition(p);
            root->transform_->SetRotation(r);
        }
    } else {
        RootsOf(handle).push_back(root->transform_);
    }
    // Must come after the linking and before the gathering, which reads activeInHierarchy_. Awaken
    // comes last, so an Awake sees the finished tree.
    root->RefreshActiveInHierarchy();
    std::vector<Component*> components;
    for (GameObject* go : tree) {
        if (go->activeInHierarchy_) {
            for (const auto& c : go->components_) {
                components.push_back(c.get());
            }
        }
    }
    Awaken(components);
}

void Engine::DiscardStaged(GameObject* root) {
    assert(!root->live_);
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    if (root->transform_->parent_ != nullptr) {
        std::erase(root->transform_->parent_->children_, root->transform_);
    }
    for (GameObject* go : tree) {
        // Swap with the last and pop: freeing slot 1 of 4 moves slot 3 into slot 1 and corrects
        // its poolIndex_ to 1. Without that correction a later removal would free the wrong
        // object.
        const std::size_t index = go->poolIndex_;
        std::swap(pool_[index], pool_.back());
        pool_[index]->poolIndex_ = index;
        pool_.pop_back();
    }
}

void Engine::OnComponentAdded(Component& component) {
    component.sequence_ = nextSequence_++;
    if (component.owner_->live_ && component.owner_->activeInHierarchy_) {
        std::vector<Component*> one{&component};
        Awaken(one);
    }
}

// Takes each component through Awake, OnEnable and queueing for Start before the next one begins.
// Flags skip the stages already done, so callers may pass components that are awake. The sort is
// stable, so ties keep the caller's order: execution orders 0, -5, 0 for A, B, C run B, A, C.
void Engine::Awaken(std::vector<Component*>& components) {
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
        // Checked again because Awake may have disabled or destroyed the component or switched off
        // its object. enableNotified_ also stops a second OnEnable when Awake itself enabled the
        // component.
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

// Expects enabled_ to hold the new value already. On an inactive object nothing is called; Awaken
// reads enabled_ when the object becomes active.
void Engine::NotifyEnabledChanged(Component& c) {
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

void Engine::SetActiveRecursive(GameObject* object) {
    std::vector<GameObject*> tree;
    CollectTree(object, tree);
    // The states before the refresh, index for index with tree, show which objects really changed.
    // An object that was inactive and stays so takes neither branch below.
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

void Engine::RunStarts() {
    std::vector<Component*> queue;
    // Components queued by a Start call go into the emptied member and wait for the next frame.
    queue.swap(startQueue_);
    std::sort(queue.begin(), queue.end(), RunsBefore);
    for (Component* c : queue) {
        // Cleared even when the component is skipped, so that enabling it later can queue it
        // again.
        c->startQueued_ = false;
        if (c->started_ || !c->isActiveAndEnabled()) {
            continue;
        }
        c->started_ = true;
        c->Start();
        if (c->type_->hasUpdate) {
            // Appending keeps the list sorted while each new component belongs after the last one.
            // Adding order -5 behind order 0 clears the flag, and both lists are then sorted once
            // at the end.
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

void Engine::RunUpdates(bool late) {
    const std::vector<Component*>& list = late ? lateUpdateList_ : updateList_;
    // Only the start step appends to these lists, so indices stay valid during the walk.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        // Asked right before the call, so a component disabled by an earlier one in this walk is
        // skipped. It keeps its place in the list.
        if (c->isActiveAndEnabled()) {
            if (late) {
                c->LateUpdate();
            } else {
                c->Update();
            }
        }
    }
}

// Reports each contact to both sides, and there to the active components of the whole object, not
// only to the collider. Movement made in this frame's updates is seen by the step of the next
// Tick.
void Engine::DispatchTriggers() {
    const std::vector<TriggerContact> contacts = physics.Step(time.deltaTime);
    auto notify = [](Component* self, Component* other, bool is2D) {
        if (self->destroyPending_ || other->destroyPending_) {
            return;
        }
        // A copy, because a callback may add a component and reallocate components_ during the
        // walk.
        std::vector<Component*> receivers;
        for (const auto& c : self->owner_->components_) {
            receivers.push_back(c.get());
        }
        for (Component* receiver : receivers) {
            if (receiver->isActiveAndEnabled() && !other->destroyPending_) {
                if (is2D) {
                    receiver->OnTriggerEnter2D(static_cast<Collider2D&>(*other));
                } else {
                    receiver->OnTriggerEnter(static_cast<Collider&>(*other));
                }
            }
        }
    };
    for (const TriggerContact& contact : contacts) {
        Component* a = contact.a.Get();
        Component* b = contact.b.Get();
        if (a == nullptr || b == nullptr) {
            continue;
        }
        notify(a, b, contact.is2D);
        if (contact.b.Get() != nullptr && contact.a.Get() != nullptr) {
            notify(b, a, contact.is2D);
        }
    }
}

void Engine::Destroy(Object* object, float delaySeconds) {
    if (object == nullptr) {
        return;
    }
    if (delaySeconds > 0.0f) {
        delayedDestroys_.push_back({Ref<Object>(object), time.time + delaySeconds});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        MarkDestroy(go);
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        // A transform is refused because the engine reads transform_ of a game object without a
        // null check.
        if (dynamic_cast<Transform*>(component) != nullptr) {
            Log::Warning("a transform cannot be destroyed on its own; destroy '%s' instead",
                         component->name().c_str());
            return;
        }
        MarkDestroy(component);
    }
}

// OnDisable and OnDestroy are not called here but in FlushDestroyed.
void Engine::MarkDestroy(GameObject* object) {
    if (object->destroyPending_) {
        return;
    }
    std::vector<GameObject*> tree;
    CollectTree(object, tree);
    for (GameObject* go : tree) {
        go->destroyPending_ = true;
        for (const auto& c : go->components_) {
            c->destroyPending_ = true;
            // Volumes are placed only when told; this one stops pairing from the next step.
            physics.DestroyPending(*c);
        }
    }
    destroyQueue_.push_back(object);
}

void Engine::MarkDestroy(Component* component) {
    if (component->destroyPending_) {
        return;
    }
    component->destroyPending_ = true;
    physics.DestroyPending(*component);
    componentDestroyQueue_.push_back(component);
}

void Engine::FlushDelayedDestroys() {
    std::vector<DelayedDestroy> due;
    std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) {
        if (!d.object) {
            return true;
        }
        // The tolerance absorbs rounding in the summed frame times: a delay of 0.5 set at time 2.0
        // is due at 2.5, and a clock that has reached only 2.4999999 still counts.
        if (d.dueAt <= time.time + 1e-6) {
            due.push_back(d);
            return true;
        }
        return false;
    });
    for (const DelayedDestroy& d : due) {
        Destroy(d.object.Get());
    }
}

void Engine::FlushDestroyed() {
    // Destroy calls may destroy more; keep going until nothing is left to free.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<GameObject*> roots;
        roots.swap(destroyQueue_);
        std::vector<Component*> lone;
        lone.swap(componentDestroyQueue_);

        // A root whose parent is going too is already in that parent's tree.
        std::erase_if(roots, [](const GameObject* root) {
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
            if (!c->owner_->destroyPending_) {
                dyingComponents.push_back(c);
            }
        }
        // All disable calls come before the first destroy call of the pass, so an OnDisable can
        // still use components whose OnDestroy has not run.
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
        // The test is the pending flag, not membership of this pass, so it also drops components
        // that the callbacks above have just marked for the next pass.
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
            const std::size_t index = go->poolIndex_;
            std::swap(pool_[index], pool_.back());
            pool_[index]->poolIndex_ = index;
            pool_.pop_back();
        }
    }
}

// Applies to the root above the object, so the whole tree moves. The old list is found through
// sceneHandle_, so the root must leave it before the handle changes. SwapScene destroys only the
// active scene's roots, so the tree survives a load.
void Engine::DontDestroyOnLoad(GameObject* object) {
    if (object == nullptr || !object->live_) {
        return;
    }
    GameObject* root = object->transform_->root()->gameObject();
    if (root->sceneHandle_ == PersistentSceneHandle) {
        return;
    }
    std::erase(RootsOf(root->sceneHandle_), root->transform_);
    RootsOf(PersistentSceneHandle).push_back(root->transform_);
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    for (GameObject* go : tree) {
        go->sceneHandle_ = PersistentSceneHandle;
    }
}

std::vector<Transform*>& Engine::RootsOf(int sceneHandle) {
    return sceneRoots_[sceneHandle];
}

const std::vector<Transform*>& Engine::SceneRoots(int sceneHandle) const {
    static const std::vector<Transform*> none;
    const auto it = sceneRoots_.find(sceneHandle);
    return it == sceneRoots_.end() ? none : it->second;
}

std::vector<GameObject*> Engine::RootObjects() const {
    std::vector<GameObject*> result;
    for (int handle : {PersistentSceneHandle, activeScene_.handle}) {
        for (Transform* t : SceneRoots(handle)) {
            result.push_back(t->gameObject());
        }
    }
    return result;
}

// Compares the whole argument with each name, depth first, and returns the first match, so with
// duplicate names the persistent scene wins. Inactive objects are found too.
GameObject* Engine::Find(const std::string& pathOrName) const {
    std::function<GameObject*(Transform*)> search = [&](Transform* t) -> GameObject* {
        if (t->gameObject()->name == pathOrName && !t->gameObject()->destroyPending_) {
            return t->gameObject();
        }
        for (Transform* child : t->children_) {
            if (GameObject* found = search(child)) {
                return found;
            }
        }
        return nullptr;
    };
    for (GameObject* root : RootObjects()) {
        if (GameObject* found = search(root->transform_)) {
            return found;
        }
    }
    return nullptr;
}

void Engine::SetSceneSource(std::unique_ptr<SceneSource> source) {
    sceneSource_ = std::move(source);
}

// Only records the request for the next Tick; a second call before then replaces the first. An
// index that is too large is reported when the load runs.
void Engine::LoadScene(int buildIndex) {
    // A negative index cannot wait for the next frame: it would read as "no load pending".
    if (buildIndex < 0) {
        Log::Error("cannot load scene %d: there is no scene with build index %d", buildIndex,
                   buildIndex);
        return;
    }
    pendingLoad_ = buildIndex;
}

// Builds the new scene while the old one still exists and swaps afterwards. The swap flushes
// destroys at once, so this must be called outside any walk over components.
bool Engine::LoadSceneNow(int buildIndex, std::string* error) {
    std::string message;
    std::vector<GameObject*> roots;
    if (sceneSource_ == nullptr || buildIndex < 0 || buildIndex >= sceneSource_->SceneCount()) {
        message = "there is no scene with build index " + std::to_string(buildIndex);
    } else if (!sceneSource_->Build(*this, buildIndex, roots, message)) {
        roots.clear();
    }
    if (!message.empty()) {
        // The scene that is running stays: a bad scene never replaces a good one.
        Log::Error("cannot load scene %d: %s", buildIndex, message.c_str());
        if (error != nullptr) {
            *error = message;
        }
        return false;
    }
    SwapScene(buildIndex, roots);
    return true;
}

void Engine::DestroySceneObjects(int sceneHandle) {
    for (Transform* root : std::vector<Transform*>(SceneRoots(sceneHandle))) {
        MarkDestroy(root->gameObject());
    }
    FlushDestroyed();
    sceneRoots_.erase(sceneHandle);
}

void Engine::SwapScene(int buildIndex, std::vector<GameObject*>& roots) {
    // The old scene goes first, while activeScene_ still describes it, so its destroy calls see
    // the scene they belong to.
    DestroySceneObjects(activeScene_.handle);
    scheduler.DropInactive();
    // A reload gets a new handle too: the placeholder has 1, the first load 2, and loading the
    // same index again 3.
    activeScene_ = {buildIndex, sceneSource_->SceneName(buildIndex), nextSceneHandle_++};
    std::vector<Component*> components;
    for (GameObject* root : roots) {
        std::vector<GameObject*> tree;
        CollectTree(root, tree);
        for (GameObject* go : tree) {
            go->live_ = true;
            go->sceneHandle_ = activeScene_.handle;
        }
        RootsOf(activeScene_.handle).push_back(root->transform_);
        root->RefreshActiveInHierarchy();
        for (GameObject* go : tree) {
            if (go->activeInHierarchy_) {
                for (const auto& c : go->components_) {
                    components.push_back(c.get());
                }
            }
        }
    }
    // Scene order is the order in which the loader made the components.
    std::sort(components.begin(), components.end(),
              [](const Component* a, const Component* b) { return a->sequence_ < b->sequence_; });
    // One call for all roots, so an Awake can already find objects anywhere in the new scene.
    Awaken(components);
    sceneLoaded.Invoke(buildIndex);
}

void Engine::SetSettings(std::unique_ptr<SettingsStore> store) {
    settings_ = std::move(store);
}

void Engine::SetScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
}

void SceneManager::LoadScene(int buildIndex) {
    Engine::Current().LoadScene(buildIndex);
}

Scene SceneManager::GetActiveScene() {
    return Engine::Current().ActiveScene();
}

// Without a scene source the count is 0, so callers need no null check of their own.
int SceneManager::sceneCountInBuildSettings() {
    const SceneSource* source = Engine::Current().GetSceneSource();
    return source != nullptr ? source->SceneCount() : 0;
}

}  // namespace engine
