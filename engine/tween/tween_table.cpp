#include "engine/tween/tween_table.h"

#include <algorithm>

#include "engine/core/component.h"

namespace engine {

Component* TweenRecord::Target() const {
    // Only components are ever stored as targets.
    return targetId != 0 ? static_cast<Component*>(Object::Resolve(targetSlot, targetId)) : nullptr;
}

bool TweenRecord::TargetGone() const {
    if ((flags & Tied) == 0) {
        return false;
    }
    // Destroyed objects linger until the end of the frame, hidden from updates; so from tweens.
    const Component* c = Target();
    return c == nullptr || c->IsDestroyPending();
}

TweenRecord& TweenTable::Add(TweenKind kind, Component* target, float duration) {
    const std::uint32_t slot = slots_.Insert(static_cast<std::uint32_t>(records_.size())).slot;
    TweenRecord& r = records_.emplace_back();
    r.kind = kind;
    r.slot = slot;
    if (target != nullptr) {
        r.targetSlot = target->Slot();
        r.targetId = target->GetInstanceID();
        r.flags = TweenRecord::Tied;
    }
    r.duration = std::max(duration, 0.0f);
    r.invDuration = r.duration > 0.0f ? 1.0f / r.duration : 0.0f;
    return r;
}

TweenRecord* TweenTable::Find(TweenKey key) {
    const std::uint32_t* dense = slots_.Resolve(key.slot, key.id);
    return dense != nullptr ? &records_[*dense] : nullptr;
}

const TweenRecord* TweenTable::Find(TweenKey key) const {
    return const_cast<TweenTable*>(this)->Find(key);
}

void TweenTable::Free(TweenRecord& r) {
    r.flags |= TweenRecord::Retired;
    const TweenKey key = KeyOf(r);
    slots_.Erase(key.slot, key.id);
    r.targetId = 0;
    ++freed_;
}

void TweenTable::Sweep() {
    // In bulk, once an eighth of the array is dead: each death then costs O(1) moves on average,
    // and the survivors keep their order.
    if (freed_ == 0 || freed_ * 8 < records_.size()) {
        return;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        if ((records_[i].flags & TweenRecord::Retired) != 0) {
            continue;
        }
        if (kept != i) {
            records_[kept] = records_[i];
        }
        slots_.At(records_[kept].slot) = static_cast<std::uint32_t>(kept);
        ++kept;
    }
    records_.resize(kept);
    freed_ = 0;
}

void TweenTable::Clear() {
    records_.clear();
    slots_.Clear();
    freed_ = 0;
}

}  // namespace engine
