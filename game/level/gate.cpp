#include "game/level/gate.h"

#include "engine/reflect/component_builder.h"
#include "game/shop/shop_manager.h"

namespace game {

void Gate::Start() {
    OnShopItemSelectionChanged();
    selection_.Subscribe([this] { OnShopItemSelectionChanged(); });
}

void Gate::OnDestroy() {
    selection_.Unsubscribe();
}

void Gate::OnShopItemSelectionChanged() {
    const ShopManager* shop = ShopManager::instance.Get();
    const ShopItem* recipe = shop != nullptr ? shop->SelectedRecipeItem() : nullptr;
    // Without a selected recipe the sign keeps the picture it has.
    if (recipe != nullptr && gateSprite) {
        gateSprite->sprite = recipe->image.path;
    }
}

void Gate::Describe(engine::ComponentBuilder<Gate>& type) {
    type.Field("gateSprite", &Gate::gateSprite);
}

}  // namespace game
