#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/types.h"
#include "engine/reflect/component_builder_fwd.h"
#include "engine/reflect/template_ref.h"
#include "engine/ui/rect_transform.h"
#include "game/shop/shop_item.h"
#include "game/shop/shop_item_kind.h"
#include "game/ui/shop_item_prefab.h"

namespace game {

// The shop: one tab per kind of item, each a row of pages of cards with a toggle per page (and a
// swipe across the cards, where the tab's pages carry a SwipeArea), and over them the 3D preview
// of the kind's selected item. The pot tab has no cards: pots come with
// recipes, and the tab only shows the selected one.
class ShopPopup : public engine::Behaviour {
  public:
    static void Describe(engine::ComponentBuilder<ShopPopup>& type);

    static constexpr int CardsPerPage = 6;
    static constexpr int PageColumns = 3;
    // Reference pixels of the pagination strip per page toggle.
    static constexpr float ToggleWidth = 50.0f;

    // One tab of the popup, for the kind of ShopItemKinds() in the same place.
    struct Tab {
        engine::Ref<engine::GameObject> tab;
        engine::Ref<engine::Transform> content;
        engine::Ref<engine::RectTransform> pagination;
        // Of its pages.
        engine::Color pageColor;
        // Its kind's items, in catalogue order, once the popup has started.
        std::vector<const ShopItem*> items;
    };
    std::vector<Tab> tabs = std::vector<Tab>(ShopItemKinds().size());

    // A page carries an Image tinted with its kind's colour; a toggle a Button; a card a
    // ShopItemPrefab.
    engine::TemplateRef pagePrefab;
    engine::TemplateRef togglePrefab;
    engine::TemplateRef shopItemPrefab;
    engine::Ref<engine::Transform> Item3DParent;

    // Pages of six cards of `items` under `content`, and with two pages or more a toggle per
    // page under `pagination`, which grows to hold them. The first page shows.
    void FillTab(const std::vector<const ShopItem*>& items, engine::Transform* content,
                 engine::RectTransform* pagination, ShopItemType type);
    engine::Color GetPageColor(ShopItemType type) const;
    // Shows the page `index` of `content` alone, and marks its toggle.
    static void ShowPage(engine::Transform* content, engine::Transform* pagination, int index);
    // Shows the page `step` pages on from the one shown, stopping at the first and the last.
    static void TurnPage(engine::Transform* content, engine::Transform* pagination, int step);

    // The tab of the kind, or null for a number outside the enumeration.
    Tab* TabOf(ShopItemType type);
    // Shows the kind's tab alone, with the kind's selected item in the preview.
    void OpenTab(ShopItemType type);
    void DeactiveAllTabs();
    void DestroyPopup();

    // Every card, in the order they were made.
    const std::vector<engine::Ref<ShopItemPrefab>>& ItemPrefabs() const { return itemPrefabs; }

    void Awake() override;
    void Start() override;

  private:
    std::vector<engine::Ref<ShopItemPrefab>> itemPrefabs;
};

}  // namespace game
