/*
 * Keeps whether a piece of decor is bought as 1 or 0 in the player preferences, under a shared
 * prefix followed by its object's name, so renaming that object leaves the stored purchase behind.
 */
#include "game/store/store_item.h"

#include <string>

#include "engine/core/assert.h"
#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "game/state/settings_keys.h"

namespace game {

using engine::PlayerPrefs;

namespace {

std::string FlagKey(const StoreItem& item) {
    CAKERUN_ASSERT(item.prefab, "a store item's flag is named after its object");
    return std::string(SettingsKeys::StoreItemPrefix) + item.prefab->gameObject()->name;
}

}  // namespace

bool StoreItem::IsUnlocked() const {
    return PlayerPrefs::GetInt(FlagKey(*this), 0) != 0;
}

void StoreItem::SetIsUnlocked(bool value) const {
    PlayerPrefs::SetInt(FlagKey(*this), value ? 1 : 0);
}

}  // namespace game
