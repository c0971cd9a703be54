#pragma once

#include <string>

#include "engine/math/types.h"
#include "engine/reflect/template_ref.h"
#include "engine/render/texture_path.h"
#include "game/stack/stack_types.h"

namespace game {

enum class ShopItemType { Cake = 0, Recipe = 1, Pot = 2, CreamColor = 3 };

// "Cake", "Recipe", "Pot", "CreamColor"; a number outside the enumeration in digits.
std::string ShopItemTypeText(ShopItemType type);

// One entry of the shop's catalogue: what it is, when it unlocks, what it looks like. Its state
// (reached, claimed) lives in the settings store under its name, so it survives restarts.
struct ShopItem {
    ShopItemType type = ShopItemType::Cake;
    VersionName version = VersionName::Version1;
    // Shown on the shop card when above 0; nothing takes coins for it.
    float price = 0.0f;
    int activeInLevel = 0;
    engine::TemplateRef prefab;
    engine::TexturePath image;
    engine::TexturePath strokeSprite;
    engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    engine::TexturePath texture;

    // The type's name and the unlock level: "Recipe12". Two items of one type and level share
    // it, and so share their stored flags.
    std::string Name() const;

    bool IsUnlocked() const;
    void SetIsUnlocked(bool value) const;
    bool IsActive() const;
    void SetIsActive(bool value) const;

    bool operator==(const ShopItem&) const = default;
};

}  // namespace game
