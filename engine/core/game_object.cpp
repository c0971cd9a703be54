#include "engine/core/game_object.h"

#include "engine/core/world.h"

namespace engine {

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {
    auto t = std::make_unique<Transform>();
    t->owner_ = this;
    t->type_ = &TypeOf<Transform>();
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

bool GameObject::Matches(const Component& c, const ComponentType& type) {
    return !c.destroyPending_ && c.IsA(type);
}

Component* GameObject::Find(const ComponentType& type) const {
    for (const auto& c : components_) {
        if (Matches(*c, type)) {
            return c.get();
        }
    }
    return nullptr;
}

Component* GameObject::AddComponent(const ComponentType& type,
                                    std::unique_ptr<Component> component) {
    Component* c = component.get();
    CAKERUN_ASSERT(c != nullptr && c->owner_ == nullptr,
                   "a component is added to one object, once");
    // Lookups trust the descriptor to be the component's exact class (ComponentType::Derives).
    CAKERUN_ASSERT(typeid(*c) == *type.info, "a component is added under its own class's type");
    c->owner_ = this;
    c->type_ = &type;
    CAKERUN_ASSERT(!c->IsA<Transform>(), "an object has its one transform from the start");
    components_.push_back(std::move(component));
    if (world_ != nullptr) {
        world_->OnComponentAdded(*c);
    }
    return c;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) {
        return;
    }
    activeSelf_ = value;
    if (world_ != nullptr && live_) {
        world_->SetActiveRecursive(this);
    } else {
        if (world_ != nullptr) {
            world_->Restructured();
        }
        RefreshActiveInHierarchy();
    }
}

// Works from parent to child, as each child reads its parent's fresh flag: an active child of an
// inactive parent gets false.
void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_->parent();
    activeInHierarchy_ =
        activeSelf_ && (parent == nullptr || parent->gameObject()->activeInHierarchy_);
    for (Transform* child : transform_->children_) {
        child->gameObject()->RefreshActiveInHierarchy();
    }
}

}  // namespace engine
