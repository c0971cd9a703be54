#include "engine/core/world.h"

#include <algorithm>
#include <functional>

#include "engine/core/component.h"

namespace engine {
namespace {

World* currentWorld = nullptr;
// Shared by every world, so that stamps are unique across them.
std::uint64_t lastStructureStamp = 0;

}  // namespace

World::World(std::uint64_t seed) : random(seed) {
    previous_ = currentWorld;
    currentWorld = this;
    activeScene_ = {-1, "Untitled", nextSceneHandle_++};
    Restructured();
}

World::~World() {
    // Runs before the pointer is put back, so that code reached from here still finds this world
    // through Current().
    DestroyEverything();
    currentWorld = previous_;
}

World& World::Current() {
    CAKERUN_ASSERT(currentWorld != nullptr, "no engine is running");
    return *currentWorld;
}

bool World::HasCurrent() {
    return currentWorld != nullptr;
}

World::CurrentScope::CurrentScope(World& world) : outer_(currentWorld) {
    currentWorld = &world;
}

World::CurrentScope::~CurrentScope() {
    currentWorld = outer_;
}

void World::Restructured() {
    structureStamp_ = ++lastStructureStamp;
}

std::size_t World::NextServiceIndex() {
    // One count serves all worlds: ServiceIndex<T> asks once per type and keeps the answer, so a
    // type has the same slot in each world.
    static std::size_t next = 0;
    return next++;
}

GameObject* World::CreateStaged(const std::string& name) {
    auto object = std::make_unique<GameObject>(name);
    GameObject* go = object.get();
    go->world_ = this;
    go->poolIndex_ = pool_.size();
    go->transform_->sequence_ = nextSequence_++;
    pool_.push_back(std::move(object));
    return go;
}

GameObject* World::CreateGameObject(const std::string& name) {
    GameObject* go = CreateStaged(name);
    Adopt(go);
    return go;
}

void World::CollectTree(GameObject* root, std::vector<GameObject*>& out) const {
    out.push_back(root);
    for (Transform* child : root->transform_->children_) {
        CollectTree(child->gameObject(), out);
    }
}

void World::Adopt(GameObject* root, Transform* parent, bool worldPositionStays) {
    CAKERUN_ASSERT(!root->live_ && root->transform_->parent_ == nullptr,
                   "only a staged root can be adopted");
    Restructured();
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    const int handle = parent != nullptr ? parent->gameObject()->sceneHandle_ : activeScene_.handle;
    for (GameObject* go : tree) {
        go->live_ = true;
        go->sceneHandle_ = handle;
    }
    if (parent != nullptr) {
        const Vector3 p = root->transform_->localPosition_;
        const Quaternion r = root->transform_->localRotation_;
        root->transform_->parent_ = parent;
        root->transform_->Moved();
        parent->children_.Append(root->transform_);
        Transform::ShiftMoveWatchers(parent, root->transform_->moveWatchers_);
        if (worldPositionStays) {
            root->transform_->SetPosition(p);
            root->transform_->SetRotation(r);
        }
    } else {
        RootsOf(handle).Append(root->transform_);
    }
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

void World::DiscardStaged(GameObject* root) {
    CAKERUN_ASSERT(!root->live_, "only a staged tree can be discarded");
    Restructured();
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    if (Transform* parent = root->transform_->parent_; parent != nullptr) {
        parent->children_.Remove(root->transform_);
        Transform::ShiftMoveWatchers(parent, -root->transform_->moveWatchers_);
    }
    for (GameObject* go : tree) {
        RemoveFromPool(go);
    }
}

void World::RemoveFromPool(GameObject* go) {
    const std::size_t index = go->poolIndex_;
    // Swapping with the last entry avoids shifting the pool. The moved object's index must be
    // corrected, and pop_back then frees go.
    std::swap(pool_[index], pool_.back());
    pool_[index]->poolIndex_ = index;
    pool_.pop_back();
}

SiblingList& World::RootsOf(int sceneHandle) {
    return sceneRoots_[sceneHandle];
}

const std::vector<Transform*>& World::SceneRoots(int sceneHandle) const {
    static const std::vector<Transform*> none;
    const auto it = sceneRoots_.find(sceneHandle);
    return it == sceneRoots_.end() ? none : it->second.items();
}

std::vector<GameObject*> World::RootObjects() const {
    std::vector<GameObject*> result;
    for (int handle : {PersistentSceneHandle, activeScene_.handle}) {
        for (Transform* t : SceneRoots(handle)) {
            result.push_back(t->gameObject());
        }
    }
    return result;
}

GameObject* World::FindByName(const std::string& name) const {
    std::function<GameObject*(Transform*)> search = [&](Transform* t) -> GameObject* {
        // An object awaiting destruction is passed over, but its children are still searched.
        // Inactive objects match too.
        if (t->gameObject()->name == name && !t->gameObject()->destroyPending_) {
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

void World::SetScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
}

}  // namespace engine
