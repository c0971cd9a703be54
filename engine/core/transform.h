#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/sibling_list.h"
#include "engine/math/types.h"

namespace engine {

enum class Space { Self, World };

class TransformChangeList;

// Placement in the hierarchy. Local values are stored; world values are derived from the parent
// chain when asked for.
class Transform : public Component {
  public:
    Transform() = default;
    ~Transform() override;

    Transform* parent() const { return parent_; }
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root();

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const { return siblingIndex_; }
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    Transform* Find(const std::string& childName) const;
    bool IsChildOf(const Transform* ancestor) const;

    // Whatever must hear that a transform's world placement changed (a physics volume) counts
    // itself in on the transform it sits on, and so on every one above it: the walk over what
    // moved passes by each subtree that counts none. The count follows the subtree wherever it is
    // parented. One left too high only makes such a walk longer, never changes what it finds.
    void AddMoveWatcher() {
        ++ownMoveWatchers_;
        ShiftMoveWatchers(this, 1);
    }
    void RemoveMoveWatcher() {
        --ownMoveWatchers_;
        ShiftMoveWatchers(this, -1);
    }
    // Watchers on this transform and everything under it.
    int moveWatchers() const { return moveWatchers_; }
    // Watchers under it alone: the walk need not look at the children of a volume's transform
    // when they hold none (a cake's decorations).
    int moveWatchersBelow() const { return moveWatchers_ - ownMoveWatchers_; }

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& value) {
        localPosition_ = value;
        ++positionWrites_;
        Moved();
    }
    // How many times the position has been written, whatever the value: a layout that places a
    // transform tells its own writes from everyone else's by it, even one that writes the same
    // value again.
    std::uint32_t positionWrites() const { return positionWrites_; }
    // How many times any local value or the parent has been written: a walk that keeps what it
    // derived from a subtree's placement (the interface's layout) knows by it that nothing moved
    // the subtree, without asking for world values.
    std::uint32_t placementWrites() const { return placementWrites_; }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& value);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& value) {
        localScale_ = value;
        Moved();
    }
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);

    Vector3 position() const;
    void SetPosition(const Vector3& value);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& value);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    Vector3 lossyScale() const;

    Vector3 forward() const;
    Vector3 right() const;
    Vector3 up() const;

    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3(0, 1, 0));

    glm::mat4 localToWorldMatrix() const;
    Vector3 TransformPoint(const Vector3& localPoint) const;
    Vector3 InverseTransformPoint(const Vector3& worldPoint) const;
    Vector3 TransformDirection(const Vector3& localDirection) const;

  private:
    friend class World;
    friend class GameObject;
    friend class TransformChangeList;
    friend class SiblingList;

    void DetachFromParent();
    // Adds `delta` to the watcher count of `from` and of every transform above it.
    static void ShiftMoveWatchers(Transform* from, int delta);
    // Every change of the tree's shape, which walks kept over the tree must see.
    void Restructured();
    // Every change of a local value or of the parent: the physics step places anew only the
    // volumes of transforms that told it so, instead of asking each volume every step.
    void Moved();

    // Where this transform belongs: its parent's children, or the roots of its scene; null for
    // a staged root, which belongs to no list until it is adopted.
    SiblingList* Siblings();

    Transform* parent_ = nullptr;
    SiblingList children_;
    // Its place among its siblings, which only the list that holds it writes; 0 in no list.
    int siblingIndex_ = 0;
    int moveWatchers_ = 0;
    int ownMoveWatchers_ = 0;
    Vector3 localPosition_{0.0f};
    Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localScale_{1.0f};
    std::uint32_t positionWrites_ = 0;
    std::uint32_t placementWrites_ = 0;
    // The change list this transform waits in, at `changeIndex_`, until its reader takes it.
    TransformChangeList* changeList_ = nullptr;
    std::size_t changeIndex_ = 0;
};

}  // namespace engine

namespace engine {

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) {
        return nullptr;
    }
    if (T* own = GetComponent<T>()) {
        return own;
    }
    for (int i = 0; i < transform_->childCount(); ++i) {
        if (T* found = transform_->GetChild(i)->gameObject()->template GetComponentInChildren<T>(
                includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> result;
    if (!includeInactive && !activeInHierarchy_) {
        return result;
    }
    for (T* own : GetComponents<T>()) {
        result.push_back(own);
    }
    for (int i = 0; i < transform_->childCount(); ++i) {
        for (T* found : transform_->GetChild(i)->gameObject()->template GetComponentsInChildren<T>(
                 includeInactive)) {
            result.push_back(found);
        }
    }
    return result;
}

}  // namespace engine
