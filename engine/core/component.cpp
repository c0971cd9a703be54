/*
 * Answers questions about a component through its owning game object, and tells the world when the
 * enabled flag changes.
 */
#include "engine/core/component.h"

#include "engine/core/world.h"

namespace engine {

Transform* Component::transform() const {
    return owner_->transform();
}

const std::string& Component::name() const {
    return owner_->name;
}

const std::string& Component::tag() const {
    return owner_->tag;
}

bool Component::CompareTag(const std::string& value) const {
    return owner_->tag == value;
}

bool Component::isActiveAndEnabled() const {
    // The null test must come before the owner is used.
    return enabled_ && !destroyPending_ && owner_ != nullptr && owner_->activeInHierarchy() &&
           owner_->IsLive();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) {
        return;
    }
    // Stored before the world is notified, so the world sees the new value.
    enabled_ = value;
    if (owner_ != nullptr && owner_->world_ != nullptr && owner_->IsLive()) {
        owner_->world_->NotifyEnabledChanged(*this);
    }
}

}  // namespace engine
