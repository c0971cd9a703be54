#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/random_generator.h"
#include "engine/core/scene_source.h"
#include "engine/core/scheduler.h"
#include "engine/core/tag_manager.h"
#include "engine/core/time.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/settings_store.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_system.h"

namespace engine {

// One running game: the objects of its scenes and the services they use, advanced one frame at
// a time by Tick. Only one engine is current at a time; the static facades (Time, Input, Random,
// SceneManager, PlayerPrefs) read the current one.
class Engine {
  public:
    explicit Engine(std::uint64_t seed = 1);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // Runs one frame; dt is capped at Time::MaximumDeltaTime.
    void Tick(float dt);

    GameObject* CreateGameObject(const std::string& name = "GameObject");
    // A game object that the content loader fills before handing it over with Adopt.
    GameObject* CreateStaged(const std::string& name);
    // Makes a staged tree live under `parent` (or as a root of the active scene) and gives its
    // components their creation and enable calls, in execution order then tree order.
    void Adopt(GameObject* root, Transform* parent = nullptr, bool worldPositionStays = false);
    // Frees a staged tree without any lifecycle call: what a failed load leaves behind.
    void DiscardStaged(GameObject* root);

    void Destroy(Object* object, float delaySeconds = 0.0f);
    void DontDestroyOnLoad(GameObject* object);

    void SetSceneSource(std::unique_ptr<SceneSource> source);
    SceneSource* GetSceneSource() const { return sceneSource_.get(); }
    void LoadScene(int buildIndex);
    // Loads at once instead of at the next frame; for start-up and tests.
    bool LoadSceneNow(int buildIndex, std::string* error = nullptr);
    Scene ActiveScene() const { return activeScene_; }
    int PendingSceneLoad() const { return pendingLoad_; }
    // Raised right after a scene's objects got their creation calls, with its build index.
    Event<int> sceneLoaded;
    // Draws the frame after the late updates (the window sets it; headless runs have none).
    void SetRenderer(std::function<void()> render) { renderer_ = std::move(render); }

    // Roots of the persistent scene first, then those of the active scene, in sibling order.
    std::vector<GameObject*> RootObjects() const;
    GameObject* Find(const std::string& pathOrName) const;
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

    void SetSettings(std::unique_ptr<SettingsStore> store);
    SettingsStore& Settings() { return *settings_; }

    void SetScreenSize(int width, int height);
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

    TimeState time;
    InputState input;
    RandomGenerator random;
    TagManager tags;
    Scheduler scheduler;
    PhysicsWorld physics;
    UiSystem ui;
    TweenManager tweens;

    static constexpr int PersistentSceneHandle = 0;

  private:
    friend class GameObject;
    friend class Transform;
    friend class Component;

    void RunStarts();
    void RunUpdates(bool late);
    void DispatchTriggers();
    void FlushDestroyed();
    void FlushDelayedDestroys();
    void SwapScene(int buildIndex, std::vector<GameObject*>& roots);
    void DestroySceneObjects(int sceneHandle);

    void MarkDestroy(GameObject* object);
    void MarkDestroy(Component* component);
    void OnComponentAdded(Component& component);
    void Awaken(std::vector<Component*>& components);
    void SetActiveRecursive(GameObject* object);
    void NotifyEnabledChanged(Component& component);
    void CollectTree(GameObject* root, std::vector<GameObject*>& out) const;
    std::vector<Transform*>& RootsOf(int sceneHandle);

    std::vector<std::unique_ptr<GameObject>> pool_;
    std::unordered_map<int, std::vector<Transform*>> sceneRoots_;
    std::vector<Component*> startQueue_;
    std::vector<Component*> updateList_;
    std::vector<Component*> lateUpdateList_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    struct DelayedDestroy {
        Ref<Object> object;
        double dueAt;
    };
    std::vector<DelayedDestroy> delayedDestroys_;

    std::unique_ptr<SceneSource> sceneSource_;
    std::function<void()> renderer_;
    std::unique_ptr<SettingsStore> settings_;
    Scene activeScene_;
    int nextSceneHandle_ = 1;
    int pendingLoad_ = -1;
    long long nextSequence_ = 1;
    int screenWidth_ = 540;
    int screenHeight_ = 960;
    bool updateListSorted_ = true;
    Engine* previous_ = nullptr;
};

}  // namespace engine
