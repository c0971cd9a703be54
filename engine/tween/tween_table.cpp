#include "engine/tween/tween_table.h"

#include <algorithm>

#include "engine/core/component.h"

namespace engine {
namespace {

std::uint64_t NextId() {
    // Never reused in the process, so a key cannot name a newer tween or one of another engine.
    static std::uint64_t next = 0;
    return ++next;
}

}  // namespace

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
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[slot] = {NextId(), static_cast<std::uint32_t>(records_.size())};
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
    if (key.id == 0 || key.slot >= slots_.size() || slots_[key.slot].id != key.id) {
        return nullptr;
    }
    return &records_[slots_[key.slot].dense];
}

const TweenRecord* TweenTable::Find(TweenKey key) const {
    return const_cast<TweenTable*>(this)->Find(key);
}

void TweenTable::Free(TweenRecord& r) {
    r.flags |= TweenRecord::Retired;
    slots_[r.slot].id = 0;
    freeSlots_.push_back(r.slot);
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
        slots_[records_[kept].slot].dense = static_cast<std::uint32_t>(kept);
        ++kept;
    }
    records_.resize(kept);
    freed_ = 0;
}

void TweenTable::Clear() {
    records_.clear();
    for (SlotEntry& slot : slots_) {
        slot.id = 0;
    }
    freeSlots_.clear();
    for (std::uint32_t i = static_cast<std::uint32_t>(slots_.size()); i > 0; --i) {
        freeSlots_.push_back(i - 1);
    }
    freed_ = 0;
}

}  // namespace engine
