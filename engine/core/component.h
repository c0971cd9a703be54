#pragma once

#include <string>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/object.h"

namespace engine {

class Collider;
class Collider2D;
class GameObject;
class Transform;

// Anything attached to a game object. The engine calls the lifecycle methods below at fixed
// points of the frame; a component overrides those it needs. Only the engine calls them.
class Component : public Object {
  public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return owner_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled, on an object active in the hierarchy, and not waiting to be destroyed.
    bool isActiveAndEnabled() const;
    bool IsDestroyPending() const { return destroyPending_; }

    const ComponentType& Type() const { return *type_; }
    // Whether this is a `type` or of a type derived from it, as GetComponent matches.
    bool IsA(const ComponentType& type) const { return type_->Derives(type, *this); }
    template <class T>
    bool IsA() const {
        return IsA(TypeOf<T>());
    }
    // This as a T, or nullptr: the cast for the per-frame paths, told by the registered type.
    template <class T>
    T* As() {
        return IsA<T>() ? static_cast<T*>(this) : nullptr;
    }
    template <class T>
    const T* As() const {
        return IsA<T>() ? static_cast<const T*>(this) : nullptr;
    }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  protected:
    // The engine's own hook, before any destroy call: the component is going at the end of the
    // frame and must stop taking part from now on (a volume stops pairing at the next step).
    virtual void OnDestroyRequested() {}

  private:
    friend class World;
    friend class GameObject;

    GameObject* owner_ = nullptr;
    const ComponentType* type_ = nullptr;
    long long sequence_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enableNotified_ = false;
    bool destroyPending_ = false;
};

template <class T>
ComponentType& TypeOf() {
    static ComponentType& type = []() -> ComponentType& {
        ComponentType& t = detail::NewComponentType(typeid(T));
        t.hasUpdate = !std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>;
        t.hasLateUpdate =
            !std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>;
        // The one cast a pair of types ever costs, kept by the memos (ComponentType::Derives);
        // every component is a Component without one.
        t.holds = []([[maybe_unused]] const Component& c) {
            if constexpr (std::is_same_v<T, Component>) {
                return true;
            } else {
                return dynamic_cast<const T*>(&c) != nullptr;
            }
        };
        if constexpr (std::is_default_constructible_v<T>) {
            t.create = [] { return std::unique_ptr<Component>(new T()); };
        }
        return t;
    }();
    return type;
}

}  // namespace engine

#include "engine/core/game_object.h"

namespace engine {

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return owner_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
