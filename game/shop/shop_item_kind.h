#pragma once

#include <vector>

#include "game/shop/shop_item.h"

namespace game {

// How the shop's 3D preview shows an item of a kind.
enum class ShopPreview {
    // The shop manager's cake model, wearing the item's texture.
    TexturedCake,
    // The shop manager's cream model, tinted with the item's colour.
    TintedCream,
    // The item's own model.
    OwnModel,
    // The item's own model, on its kind's tab only: a pot comes with its recipe, so no other
    // view shows one.
    OwnModelOnItsTab,
};

// A kind of shop item: all that the game says of one kind, so that another kind is its
// ShopItemType and one row of ShopItemKinds().
struct ShopItemKind {
    ShopItemType type;
    // As content, messages, the settings keys of its items and the icons' folders spell it.
    const char* name;
    // The settings key of the version selected.
    const char* selectionKey;
    // The stem of the shop popup's fields of its tab: "cake" for cakeTab, cakeTabContent and
    // cakePagination.
    const char* popupFieldStem;
    // The shop popup's field of the colour of its pages, which kinds may share.
    const char* pageColorField;
    // Whether its tab holds cards to claim and select; a pot's only shows the one selected.
    bool cards;
    ShopPreview preview;
    // The folder of the templates of each version that an item dresses the cakes from (the
    // version's name follows), or null.
    const char* dressTemplates;
    // Whether the end-level progress leads to its items, and its icons come with outlines.
    bool progressive;
};

// In the order of the shop's tabs, of its icons and of the catalogue's checks.
const std::vector<ShopItemKind>& ShopItemKinds();
// Null for a number outside the enumeration.
const ShopItemKind* FindShopItemKind(ShopItemType type);
// The place of the kind in ShopItemKinds(); its size for a number outside the enumeration.
std::size_t ShopItemKindIndex(ShopItemType type);
// The kind the end-level progress leads to.
const ShopItemKind& ProgressiveShopItemKind();

}  // namespace game
