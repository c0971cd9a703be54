// Scenes: which objects belong to which, the persistent scene, and the swap of the active one.
#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

void World::DontDestroyOnLoad(GameObject* object) {
    if (object == nullptr || !object->live_) {
        return;
    }
    GameObject* root = object->transform_->root()->gameObject();
    if (root->sceneHandle_ == PersistentSceneHandle) {
        return;
    }
    Restructured();
    RootsOf(root->sceneHandle_).Remove(root->transform_);
    RootsOf(PersistentSceneHandle).Append(root->transform_);
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    for (GameObject* go : tree) {
        go->sceneHandle_ = PersistentSceneHandle;
    }
}

void World::SetSceneSource(std::unique_ptr<SceneSource> source) {
    sceneSource_ = std::move(source);
}

void World::LoadScene(int buildIndex) {
    // A negative index cannot wait for the next frame: it would read as "no load pending".
    if (buildIndex < 0) {
        Log::Error("cannot load scene %d: there is no scene with build index %d", buildIndex,
                   buildIndex);
        return;
    }
    // Only the latest request counts: LoadScene(2) followed by LoadScene(3) before the load
    // happens loads just 3. An index that is too large is kept here and refused in LoadSceneNow.
    pendingLoad_ = buildIndex;
}

void World::LoadPendingScene() {
    if (pendingLoad_ >= 0) {
        // The request is cleared before the load starts, so a LoadScene call made while this load
        // runs stays pending instead of being wiped out.
        const int index = std::exchange(pendingLoad_, -1);
        static_cast<void>(LoadSceneNow(index));
    }
}

Status World::LoadSceneNow(int buildIndex) {
    // The null test comes first because SceneCount is called through the source. With a count of
    // 3, indices 0 to 2 reach Build, which runs while the old scene is still in place.
    Result<std::vector<GameObject*>> roots =
        sceneSource_ == nullptr || buildIndex < 0 || buildIndex >= sceneSource_->SceneCount()
            ? Fail("there is no scene with build index " + std::to_string(buildIndex))
            : sceneSource_->Build(*this, buildIndex);
    if (!roots) {
        // The scene that is running stays: a bad scene never replaces a good one.
        Log::Error("cannot load scene %d: %s", buildIndex, roots.error().c_str());
        return Fail(roots.error());
    }
    SwapScene(buildIndex, *roots);
    return {};
}

void World::DestroySceneObjects(int sceneHandle) {
    // Loops over a copy of the root list, so the walk stays valid if destroying objects edits the
    // original.
    for (Transform* root : std::vector<Transform*>(SceneRoots(sceneHandle))) {
        MarkDestroy(root->gameObject());
    }
    FlushDestroyed();
    // Handles count up with each swap, so without this an empty list would be left behind for each
    // scene unloaded.
    sceneRoots_.erase(sceneHandle);
}

void World::SwapScene(int buildIndex, std::vector<GameObject*>& roots) {
    DestroySceneObjects(activeScene_.handle);
    scheduler.DropInactive();
    Restructured();
    activeScene_ = {buildIndex, sceneSource_->SceneName(buildIndex), nextSceneHandle_++};
    std::vector<Component*> components;
    for (GameObject* root : roots) {
        std::vector<GameObject*> tree;
        CollectTree(root, tree);
        for (GameObject* go : tree) {
            go->live_ = true;
            go->sceneHandle_ = activeScene_.handle;
        }
        RootsOf(activeScene_.handle).Append(root->transform_);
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
    Awaken(components);
    sceneLoaded.Invoke(buildIndex);
}

void SceneManager::LoadScene(int buildIndex) {
    World::Current().LoadScene(buildIndex);
}

Scene SceneManager::GetActiveScene() {
    return World::Current().ActiveScene();
}

int SceneManager::sceneCountInBuildSettings() {
    const SceneSource* source = World::Current().GetSceneSource();
    return source != nullptr ? source->SceneCount() : 0;
}

}  // namespace engine
