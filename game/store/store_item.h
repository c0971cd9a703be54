#pragma once

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/texture_path.h"

namespace game {

// One piece of decor the store offers: an object of the store's room that grows in once bought,
// and the object it stands on, which must be in the room first. Its flag lives in the settings
// store under the object's name, so two objects of one name are bought together.
struct StoreItem {
    engine::Ref<engine::Transform> prefab;
    engine::TexturePath sprite;
    int price = 0;
    engine::Ref<engine::Transform> parentPrefab;

    bool IsUnlocked() const;
    void SetIsUnlocked(bool value) const;
};

}  // namespace game
