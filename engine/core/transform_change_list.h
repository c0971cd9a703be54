#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Transform;

// The transforms whose local values or parent changed since their reader last took the list,
// each listed once. The physics step reads it to place anew only what moved (as a broadphase
// reads its move buffer); a transform destroyed while listed takes itself off.
class TransformChangeList {
  public:
    TransformChangeList() = default;
    ~TransformChangeList();
    TransformChangeList(const TransformChangeList&) = delete;
    TransformChangeList& operator=(const TransformChangeList&) = delete;

    void Add(Transform* transform);
    void Remove(Transform* transform);
    bool Contains(const Transform* transform) const;
    const std::vector<Transform*>& Items() const { return items_; }
    std::size_t size() const { return items_.size(); }
    // The reader is done with every listed transform: each may list itself again.
    void Clear();

  private:
    std::vector<Transform*> items_;
};

}  // namespace engine
