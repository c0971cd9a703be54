#include "engine/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/world.h"
#include "engine/math/rotation.h"

namespace engine {

Transform::~Transform() {
    // Destroyed between its change and the next step.
    if (changeList_ != nullptr) {
        // Otherwise the list would go on naming a freed transform.
        changeList_->Remove(this);
    }
}

void Transform::Moved() {
    ++placementWrites_;
    if (changeList_ != nullptr) {
        return;
    }
    if (const GameObject* go = gameObject(); go != nullptr && go->world_ != nullptr) {
        go->world_->movedTransforms.Add(this);
    }
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_ != nullptr) {
        t = t->parent_;
    }
    return t;
}

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < childCount() ? children_[static_cast<std::size_t>(index)]
                                              : nullptr;
}

// A transform counts as its own child here, which is how SetParent also refuses to parent an
// object to itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == ancestor) {
            return true;
        }
    }
    return false;
}

// Looks at direct children only and returns the first match in sibling order.
Transform* Transform::Find(const std::string& childName) const {
    for (Transform* child : children_) {
        if (child->gameObject()->name == childName) {
            return child;
        }
    }
    return nullptr;
}

void Transform::Restructured() {
    if (World* world = gameObject()->world_; world != nullptr) {
        world->Restructured();
    }
}

SiblingList* Transform::Siblings() {
    if (parent_ != nullptr) {
        return &parent_->children_;
    }
    if (World* world = gameObject()->world_; world != nullptr && gameObject()->live_) {
        return &world->RootsOf(gameObject()->sceneHandle_);
    }
    return nullptr;
}

void Transform::ShiftMoveWatchers(Transform* from, int delta) {
    // Most subtrees hold no volume: moving them costs no walk up the tree.
    for (Transform* t = delta != 0 ? from : nullptr; t != nullptr; t = t->parent_) {
        t->moveWatchers_ += delta;
    }
}

void Transform::DetachFromParent() {
    Restructured();
    if (SiblingList* siblings = Siblings()) {
        siblings->Remove(this);
    }
    if (parent_ != nullptr) {
        ShiftMoveWatchers(parent_, -moveWatchers_);
        parent_ = nullptr;
        Moved();
    }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    // Only an object with children can be made a child of its own subtree; content builds each
    // object before its children, so building a deep tree walks no ancestors.
    if (newParent == parent_ || newParent == this ||
        (newParent != nullptr && children_.size() != 0 && newParent->IsChildOf(this))) {
        return;
    }
    const Vector3 worldPosition = worldPositionStays ? position() : Vector3(0.0f);
    const Quaternion worldRotation = worldPositionStays ? rotation() : Quaternion();
    const Vector3 worldScale = worldPositionStays ? lossyScale() : Vector3(1.0f);
    DetachFromParent();
    GameObject* go = gameObject();
    parent_ = newParent;
    Moved();
    if (newParent != nullptr) {
        newParent->children_.Append(this);
        ShiftMoveWatchers(newParent, moveWatchers_);
        // The whole subtree joins the parent's scene, so that any of its objects made a root later
        // stays where it belongs (with the survivors of scene loads, say).
        const int handle = newParent->gameObject()->sceneHandle_;
        std::vector<Transform*> subtree{this};
        for (std::size_t i = 0; i < subtree.size(); ++i) {
            const Transform* t = subtree[i];
            t->gameObject()->sceneHandle_ = handle;
            subtree.insert(subtree.end(), t->children_.begin(), t->children_.end());
        }
    } else if (go->world_ != nullptr && go->live_) {
        // A new root stays in its own scene rather than joining whichever one is active.
        go->world_->RootsOf(go->sceneHandle_).Append(this);
    }
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vector3 parentScale = newParent != nullptr ? newParent->lossyScale() : Vector3(1.0f);
        SetLocalScale(worldScale / glm::max(glm::abs(parentScale), Vector3(1e-6f)) *
                      glm::sign(parentScale));
    }
    if (go->world_ != nullptr && go->live_) {
        go->world_->SetActiveRecursive(go);
    } else {
        go->RefreshActiveInHierarchy();
    }
}

void Transform::SetSiblingIndex(int index) {
    SiblingList* siblings = Siblings();
    if (siblings == nullptr) {
        return;
    }
    Restructured();
    siblings->Remove(this);
    siblings->Insert(this, index);
}

void Transform::SetAsLastSibling() {
    // Any number beyond the sibling count would do, as SetSiblingIndex clamps it.
    SetSiblingIndex(1 << 30);
}

void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

void Transform::SetLocalRotation(const Quaternion& value) {
    // Kept at unit length, since repeated products drift and the conversion to a matrix expects a
    // unit quaternion.
    localRotation_ = glm::normalize(value);
    Moved();
}

Vector3 Transform::localEulerAngles() const {
    return Rotation::ToEuler(localRotation_);
}

void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    SetLocalRotation(Rotation::Euler(degrees));
}

glm::mat4 Transform::localToWorldMatrix() const {
    // Read from right to left: scale, then rotate, then move, and after that the parent's own
    // matrix.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                      glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.0f), localScale_);
    return parent_ != nullptr ? parent_->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const {
    // The local position is a point in the parent's space, so this transform's own rotation and
    // scale play no part.
    return parent_ != nullptr ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& value) {
    SetLocalPosition(parent_ != nullptr ? parent_->InverseTransformPoint(value) : value);
}

Quaternion Transform::rotation() const {
    return parent_ != nullptr ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& value) {
    // World rotation is the parent's times the local one, so the parent's inverse is applied on
    // the left to undo it.
    SetLocalRotation(parent_ != nullptr ? glm::inverse(parent_->rotation()) * value : value);
}

Vector3 Transform::eulerAngles() const {
    return Rotation::ToEuler(rotation());
}

void Transform::SetEulerAngles(const Vector3& degrees) {
    SetRotation(Rotation::Euler(degrees));
}

Vector3 Transform::lossyScale() const {
    // Multiplies axis by axis and ignores rotation between levels, so it is approximate for a
    // turned child under an unevenly scaled parent.
    return parent_ != nullptr ? parent_->lossyScale() * localScale_ : localScale_;
}

Vector3 Transform::forward() const {
    return rotation() * Vector3(0, 0, 1);
}
Vector3 Transform::right() const {
    return rotation() * Vector3(1, 0, 0);
}
Vector3 Transform::up() const {
    return rotation() * Vector3(0, 1, 0);
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    if (relativeTo == Space::Self) {
        // The step is turned by the rotation but not scaled: 1 unit along an object's own axis is
        // 1 world unit even at scale 2.
        SetPosition(position() + TransformDirection(translation));
    } else {
        SetPosition(position() + translation);
    }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    const Quaternion turn = Rotation::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self) {
        // The order of the product picks the axes: a turn on the right is about the object's own
        // axes, one on the left about the world's.
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    const Quaternion turn = Rotation::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    const Vector3 direction = worldPoint - position();
    // A point at the object's own position gives no direction, so the rotation is left as it was.
    if (glm::length(direction) > 1e-6f) {
        SetRotation(Rotation::LookRotation(direction, worldUp));
    }
}

Vector3 Transform::TransformPoint(const Vector3& localPoint) const {
    // Up the chain one parent at a time rather than through each one's matrix: the interface
    // asks every element's position each frame, and building and multiplying a matrix per level
    // costs several times these sums.
    const Vector3 inParent = localPosition_ + localRotation_ * (localScale_ * localPoint);
    // Follows the same order as the matrix: with scale 2, position 3 and no rotation, local 1
    // becomes 3 + 2 * 1 = 5 in the parent's space, which the parent then converts in turn.
    return parent_ != nullptr ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(const Vector3& worldPoint) const {
    // The fourth component of 1 makes the translation count. A scale of 0 anywhere up the chain
    // leaves the matrix without an inverse.
    return Vector3(glm::inverse(localToWorldMatrix()) * Vector4(worldPoint, 1.0f));
}

Vector3 Transform::TransformDirection(const Vector3& localDirection) const {
    // Directions take neither position nor scale, so the length is kept.
    return rotation() * localDirection;
}

}  // namespace engine
