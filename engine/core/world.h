#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/assert.h"
#include "engine/core/event.h"
#include "engine/core/frame_executor.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/random_generator.h"
#include "engine/core/result.h"
#include "engine/core/scene_source.h"
#include "engine/core/scheduler.h"
#include "engine/core/sibling_list.h"
#include "engine/core/tag_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform_change_list.h"

namespace engine {

// The objects of one running game and what core keeps for them: their scenes, their lifecycle,
// routines and time. Modules above core (physics, tweens, interface, settings, render assets,
// sound, the start-up profile) reach their own services through Service<T>(), which the
// composition root (engine/runtime) and the run that owns them provide; core never names them.
//
// Only one world is current at a time, and its pointer is the one "current" the engine keeps:
// the static facades (Time, Input, Random, SceneManager, PlayerPrefs) and every service lookup
// start from it, so a test's second world or a run's next one swaps everything at once instead
// of leaving one module on the previous game. It is a plain pointer, not one per thread: the
// content's thread makes its world current while the window's thread reads none, and the two
// meet only once that thread is joined.
class World {
  public:
    explicit World(std::uint64_t seed = 1);
    virtual ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    GameObject* CreateGameObject(const std::string& name = "GameObject");
    // A game object that the content loader fills before handing it over with Adopt.
    GameObject* CreateStaged(const std::string& name);
    // Makes a staged tree live under `parent` (or as a root of the active scene) and gives its
    // components their creation and enable calls, in execution order then tree order.
    void Adopt(GameObject* root, Transform* parent = nullptr, bool worldPositionStays = false);
    // Frees a staged tree without any lifecycle call: what a failed load leaves behind.
    void DiscardStaged(GameObject* root);

    void Destroy(GameObject* object, float delaySeconds = 0.0f);
    void Destroy(Component* component, float delaySeconds = 0.0f);
    void DontDestroyOnLoad(GameObject* object);

    void SetSceneSource(std::unique_ptr<SceneSource> source);
    SceneSource* GetSceneSource() const { return sceneSource_.get(); }
    void LoadScene(int buildIndex);
    // Loads at once instead of at the next frame; for start-up and tests. The running scene
    // stays when the new one cannot be built.
    Status LoadSceneNow(int buildIndex);
    Scene ActiveScene() const { return activeScene_; }
    int PendingSceneLoad() const { return pendingLoad_; }
    // Raised right after a scene's objects got their creation calls, with its build index.
    Event<int> sceneLoaded;

    // Roots of the persistent scene first, then those of the active scene, in sibling order.
    std::vector<GameObject*> RootObjects() const;
    // The first live object of that name, depth first through RootObjects.
    GameObject* FindByName(const std::string& name) const;
    template <class T>
    T* FindObjectOfType() const {
        for (GameObject* root : RootObjects()) {
            if (T* found = root->GetComponentInChildren<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    const std::vector<Transform*>& SceneRoots(int sceneHandle) const;

    // Changes whenever what a walk down the tree finds may have changed: an object or component
    // made, destroyed or freed, a parent, a sibling order, an activation or an enabled flag.
    // Never the same in two worlds, so a walk kept for one cannot pass for another's.
    std::uint64_t structureStamp() const { return structureStamp_; }

    void SetScreenSize(int width, int height);
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

    // The folder of the player's own files (the settings store's), where game code may keep a
    // file of its own; empty when the run has none (most tests).
    void SetDataFolder(std::string folder) { dataFolder_ = std::move(folder); }
    const std::string& dataFolder() const { return dataFolder_; }

    // The current world's service of type T; null when no world is current or none provided
    // it, as in a bare test.
    template <class T>
    static T* CurrentService() {
        return HasCurrent() ? Current().Service<T>() : nullptr;
    }

    // The service of type T that the composition root provided, or null.
    template <class T>
    T* Service() const {
        const std::size_t index = ServiceIndex<T>();
        return index < services_.size() ? static_cast<T*>(services_[index]) : nullptr;
    }
    template <class T>
    void Provide(T* service) {
        const std::size_t index = ServiceIndex<T>();
        if (services_.size() <= index) {
            services_.resize(index + 1, nullptr);
        }
        services_[index] = service;
    }

    TimeState time;
    InputState input;
    RandomGenerator random;
    TagManager tags;
    Scheduler scheduler;
    // What other threads hand to the frame loop; run with the delayed calls.
    FrameExecutor executor;
    // Transforms changed since the physics step last read them.
    TransformChangeList movedTransforms;

    static constexpr int PersistentSceneHandle = 0;

  protected:
    // The steps of a frame that belong to core; the composition root runs them in the frame
    // order, between the steps of the services.
    void LoadPendingScene();
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    // Delayed destroys that are due, then everything destroyed during the frame.
    void FlushDestroys();
    // Every object gets its disable and destroy calls: the game is quitting. A derived world
    // calls this while its services still stand.
    void DestroyEverything();

    // The world that ticks becomes current for the frame, and the one before it again after.
    class CurrentScope {
      public:
        explicit CurrentScope(World& world);
        ~CurrentScope();
        CurrentScope(const CurrentScope&) = delete;
        CurrentScope& operator=(const CurrentScope&) = delete;

      private:
        World* outer_;
    };

  private:
    friend class GameObject;
    friend class Transform;
    friend class Component;

    static std::size_t NextServiceIndex();
    template <class T>
    static std::size_t ServiceIndex() {
        static const std::size_t index = NextServiceIndex();
        return index;
    }

    void FlushDestroyed();
    void FlushDelayedDestroys();
    void SwapScene(int buildIndex, std::vector<GameObject*>& roots);
    void DestroySceneObjects(int sceneHandle);

    void Restructured();
    void MarkDestroy(GameObject* object);
    void MarkDestroy(Component* component);
    void OnComponentAdded(Component& component);
    void Awaken(std::vector<Component*>& components);
    void SetActiveRecursive(GameObject* object);
    void NotifyEnabledChanged(Component& component);
    void CollectTree(GameObject* root, std::vector<GameObject*>& out) const;
    SiblingList& RootsOf(int sceneHandle);
    void RemoveFromPool(GameObject* object);

    std::vector<std::unique_ptr<GameObject>> pool_;
    std::unordered_map<int, SiblingList> sceneRoots_;
    std::vector<Component*> startQueue_;
    std::vector<Component*> updateList_;
    std::vector<Component*> lateUpdateList_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    // One of the two is set.
    struct DelayedDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
        double dueAt;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<void*> services_;

    std::unique_ptr<SceneSource> sceneSource_;
    Scene activeScene_;
    int nextSceneHandle_ = 1;
    int pendingLoad_ = -1;
    long long nextSequence_ = 1;
    int screenWidth_ = 540;
    int screenHeight_ = 960;
    std::string dataFolder_;
    bool updateListSorted_ = true;
    World* previous_ = nullptr;
    std::uint64_t structureStamp_ = 0;
};

}  // namespace engine
