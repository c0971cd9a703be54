#include "game/shop/shop_item_kind.h"

#include <algorithm>

#include "game/state/settings_keys.h"

namespace game {

const std::vector<ShopItemKind>& ShopItemKinds() {
    static const std::vector<ShopItemKind> kinds = {
        {ShopItemType::Cake, "Cake", SettingsKeys::SelectedCake, "cake", "cakeColor", true,
         ShopPreview::TexturedCake, nullptr, false},
        {ShopItemType::Recipe, "Recipe", SettingsKeys::SelectedRecipe, "recipe", "RecipeColor",
         true, ShopPreview::OwnModel, "Versions/Recepie/", true},
        {ShopItemType::Pot, "Pot", SettingsKeys::SelectedPot, "pot", "RecipeColor", false,
         ShopPreview::OwnModelOnItsTab, nullptr, false},
        {ShopItemType::CreamColor, "CreamColor", SettingsKeys::SelectedCreamColor, "creamColor",
         "CreamColor", true, ShopPreview::TintedCream, nullptr, false},
    };
    return kinds;
}

std::size_t ShopItemKindIndex(ShopItemType type) {
    const std::vector<ShopItemKind>& kinds = ShopItemKinds();
    return static_cast<std::size_t>(
        std::find_if(kinds.begin(), kinds.end(),
                     [type](const ShopItemKind& kind) { return kind.type == type; }) -
        kinds.begin());
}

const ShopItemKind* FindShopItemKind(ShopItemType type) {
    const std::size_t index = ShopItemKindIndex(type);
    return index < ShopItemKinds().size() ? &ShopItemKinds()[index] : nullptr;
}

const ShopItemKind& ProgressiveShopItemKind() {
    const std::vector<ShopItemKind>& kinds = ShopItemKinds();
    return *std::find_if(kinds.begin(), kinds.end(),
                         [](const ShopItemKind& kind) { return kind.progressive; });
}

}  // namespace game
