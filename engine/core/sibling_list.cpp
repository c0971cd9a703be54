#include "engine/core/sibling_list.h"

#include <algorithm>

#include "engine/core/transform.h"

namespace engine {

void SiblingList::Append(Transform* transform) {
    transform->siblingIndex_ = static_cast<int>(items_.size());
    items_.push_back(transform);
}

void SiblingList::Insert(Transform* transform, int index) {
    const int clamped = std::clamp(index, 0, static_cast<int>(items_.size()));
    items_.insert(items_.begin() + clamped, transform);
    Renumber(static_cast<std::size_t>(clamped));
}

void SiblingList::Remove(Transform* transform) {
    if (!Contains(transform)) {
        return;
    }
    const auto at = static_cast<std::size_t>(transform->siblingIndex_);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
    transform->siblingIndex_ = 0;
    Renumber(at);
}

bool SiblingList::Contains(const Transform* transform) const {
    const auto at = static_cast<std::size_t>(transform->siblingIndex_);
    return at < items_.size() && items_[at] == transform;
}

void SiblingList::Renumber(std::size_t from) {
    for (std::size_t i = from; i < items_.size(); ++i) {
        items_[i]->siblingIndex_ = static_cast<int>(i);
    }
}

}  // namespace engine
