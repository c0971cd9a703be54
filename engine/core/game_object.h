#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/object.h"

namespace engine {

class Component;
class World;
class Transform;

// A node of a scene: a name, a tag, a layer, an active flag, one transform and its components.
// A game object is "staged" while the content loader builds it (no lifecycle calls, invisible to
// the frame) and "live" once the engine has adopted it.
class GameObject : public Object {
  public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform* transform() const { return transform_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    bool CompareTag(const std::string& value) const { return tag == value; }
    bool IsLive() const { return live_; }
    bool IsDestroyPending() const { return destroyPending_; }
    int SceneHandle() const { return sceneHandle_; }

    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(TypeOf<T>(), std::unique_ptr<Component>(new T())));
    }
    Component* AddComponent(const ComponentType& type, std::unique_ptr<Component> component);

    // The first component that is a T or derives from it, told by the registered types (see
    // ComponentType::Derives), passing over those being destroyed.
    template <class T>
    T* GetComponent() const {
        return static_cast<T*>(Find(TypeOf<T>()));
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        const ComponentType& type = TypeOf<T>();
        for (const auto& c : components_) {
            if (Matches(*c, type)) {
                result.push_back(static_cast<T*>(c.get()));
            }
        }
        return result;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Unlike the typed lookups, this includes components that await destruction.
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  private:
    friend class World;
    friend class Transform;
    friend class Component;

    static bool Matches(const Component& c, const ComponentType& type);
    Component* Find(const ComponentType& type) const;
    void RefreshActiveInHierarchy();

    std::vector<std::unique_ptr<Component>> components_;
    // Does not own: the transform is held by components_.
    Transform* transform_ = nullptr;
    // While null, AddComponent and SetActive change only the object itself and notify nobody.
    World* world_ = nullptr;
    int sceneHandle_ = -1;
    std::size_t poolIndex_ = 0;
    bool activeSelf_ = true;
    // Cached result of activeSelf_ and the parent's own activeInHierarchy_, so a change to either
    // needs RefreshActiveInHierarchy.
    bool activeInHierarchy_ = true;
    bool live_ = false;
    bool destroyPending_ = false;
};

}  // namespace engine

#include "engine/core/transform.h"
