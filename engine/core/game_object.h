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

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* typed = dynamic_cast<T*>(c.get()); typed != nullptr && !IsGone(*c)) {
                return typed;
            }
        }
        return nullptr;
    }
    // The same for a type nothing derives from, told by its registered type rather than by a
    // search through each component's ancestry: for walks that ask every object they pass.
    template <class T>
    T* GetComponentOfExactType() const {
        return static_cast<T*>(FindOfType(TypeOf<T>()));
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        for (const auto& c : components_) {
            if (auto* typed = dynamic_cast<T*>(c.get()); typed != nullptr && !IsGone(*c)) {
                result.push_back(typed);
            }
        }
        return result;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  private:
    friend class World;
    friend class Transform;
    friend class Component;

    static bool IsGone(const Component& c);
    Component* FindOfType(const ComponentType& type) const;
    void RefreshActiveInHierarchy();

    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    World* world_ = nullptr;
    int sceneHandle_ = -1;
    std::size_t poolIndex_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool live_ = false;
    bool destroyPending_ = false;
};

}  // namespace engine

#include "engine/core/transform.h"
