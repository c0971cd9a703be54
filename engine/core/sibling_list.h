#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Transform;

// The ordered siblings of one parent, or the roots of one scene. Each member keeps its own place
// in the list, so that a transform's sibling index costs nothing to read however many siblings
// it has: a stack of cakes asks for every cake's index every frame.
class SiblingList {
  public:
    using const_iterator = std::vector<Transform*>::const_iterator;

    std::size_t size() const { return items_.size(); }
    Transform* operator[](std::size_t index) const { return items_[index]; }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    const std::vector<Transform*>& items() const { return items_; }

    void Append(Transform* transform);
    // At `index`, clamped to the list; `transform` must not be in it already.
    void Insert(Transform* transform, int index);
    // Takes `transform` out if it is a member; the siblings after it move up one place, and it
    // reads index 0 again, as a transform in no list does.
    void Remove(Transform* transform);
    bool Contains(const Transform* transform) const;

  private:
    // Tells every member from `from` on its place.
    void Renumber(std::size_t from);

    std::vector<Transform*> items_;
};

}  // namespace engine
