#include "game/shop/shop_item.h"

#include "engine/prefs/player_prefs.h"
#include "game/shop/shop_item_kind.h"
#include "game/state/settings_keys.h"

namespace game {

using engine::PlayerPrefs;

std::string ShopItemTypeText(ShopItemType type) {
    const ShopItemKind* kind = FindShopItemKind(type);
    return kind != nullptr ? kind->name : std::to_string(static_cast<int>(type));
}

std::string ShopItem::Name() const {
    // Changing an item's unlock level or a type's text changes this key, so flags saved under the
    // old name are no longer found and read as false.
    return ShopItemTypeText(type) + std::to_string(activeInLevel);
}

bool ShopItem::IsUnlocked() const {
    return PlayerPrefs::GetInt(Name() + SettingsKeys::ItemUnlockedSuffix, 0) != 0;
}

void ShopItem::SetIsUnlocked(bool value) const {
    PlayerPrefs::SetInt(Name() + SettingsKeys::ItemUnlockedSuffix, value ? 1 : 0);
}

bool ShopItem::IsActive() const {
    return PlayerPrefs::GetInt(Name() + SettingsKeys::ItemActiveSuffix, 0) != 0;
}

void ShopItem::SetIsActive(bool value) const {
    PlayerPrefs::SetInt(Name() + SettingsKeys::ItemActiveSuffix, value ? 1 : 0);
}

}  // namespace game
