#pragma once

#include "engine/core/behaviour.h"
#include "engine/reflect/component_builder_fwd.h"
#include "engine/render/texture_path.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/shop/selection_subscription.h"
#include "game/shop/shop_item.h"

namespace game {

// What a shop card tells the player about its item, and the card background that says it.
enum class UIType { Locked, Unlocked, Active, Selected };

// One card of the shop popup: the item's icon, a title that says what a tap would do (its level
// while locked, a price or an advert to claim it, "Use" once claimed, "Selected"), and the tap
// that claims or selects it. Every card redraws whenever the selection changes, wherever it came
// from.
class ShopItemPrefab : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<ShopItemPrefab>& type);

    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Image> frameBg;
    engine::Ref<engine::Image> titleBg;
    engine::Ref<engine::Image> adImage;
    engine::Ref<engine::Image> moneyImage;
    engine::Ref<engine::Image> lockImage;
    // The card's background per state.
    engine::TexturePath selected;
    engine::TexturePath unlocked;
    engine::TexturePath active;
    engine::TexturePath locked;

    // `item` is an entry of the shop's catalogue, which outlives every card.
    void Init(const ShopItem& item);
    void UpdateUI();
    // The state the card shows its item in.
    UIType State() const;
    const ShopItem* Item() const { return shopItem; }

    void OnItemClicked();
    void OnActiveItemClicked();
    void UnAsignShopItemSelectionChangedEvent();

    void OnDestroy() override;

  private:
    void OnShopItemSelectionChanged() { UpdateUI(); }
    // Draws the card for `state`; false, with the missing part logged, when a reference is gone.
    bool Draw(UIType state);

    const ShopItem* shopItem = nullptr;
    engine::Ref<engine::Image> image;
    SelectionSubscription selection_;
};

}  // namespace game
