#include "engine/core/transform_change_list.h"

#include "engine/core/transform.h"

namespace engine {

TransformChangeList::~TransformChangeList() {
    Clear();
}

void TransformChangeList::Add(Transform* t) {
    if (t->changeList_ != nullptr) {
        return;
    }
    t->changeList_ = this;
    t->changeIndex_ = items_.size();
    items_.push_back(t);
}

void TransformChangeList::Remove(Transform* t) {
    if (t->changeList_ != this) {
        return;
    }
    // The last item fills the gap, so order is not kept: removing A from [A, B, C] leaves [C, B].
    Transform* last = items_.back();
    items_[t->changeIndex_] = last;
    last->changeIndex_ = t->changeIndex_;
    items_.pop_back();
    t->changeList_ = nullptr;
}

bool TransformChangeList::Contains(const Transform* t) const {
    return t->changeList_ == this;
}

void TransformChangeList::Clear() {
    for (Transform* t : items_) {
        t->changeList_ = nullptr;
    }
    items_.clear();
}

}  // namespace engine
