#include "game/ui/shop_popup.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/reflect/component_builder.h"
#include "engine/reflect/load_context.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/swipe_area.h"
#include "game/shop/shop_manager.h"
#include "game/tools/my_extensions.h"

namespace game {

using engine::Fail;
using engine::LoadContext;
using engine::Status;
using engine::TemplateRef;

namespace {

// Anchors `element` to cell (column, row) of a grid over its parent, rows counted from the top;
// its size delta (the template's) keeps the gap between cells.
void PlaceInCell(engine::GameObject* element, int column, int row, int columns, int rows) {
    engine::RectTransform* rect = element->GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        return;
    }
    // Anchors are fractions of the parent with y growing upwards, hence the subtraction from 1. In
    // a grid of 3 columns and 2 rows, card 4 is column 1, row 1, and spans x from 1/3 to 2/3 and y
    // from 0 to 1/2.
    const float width = 1.0f / static_cast<float>(columns);
    const float height = 1.0f / static_cast<float>(rows);
    rect->anchorMin = {width * static_cast<float>(column),
                       1.0f - height * static_cast<float>(row + 1)};
    rect->anchorMax = {width * static_cast<float>(column + 1),
                       1.0f - height * static_cast<float>(row)};
    // Drops any offset the template brought along, which would shift the element out of its cell.
    rect->anchoredPosition = {0.0f, 0.0f};
}

// The division is whole, 6 / 3 = 2, so CardsPerPage has to stay a multiple of PageColumns. With 7
// cards it would still give 2 rows, and the seventh card would land in row 2, below the page.
int PageRows() {
    return ShopPopup::CardsPerPage / ShopPopup::PageColumns;
}

// The popup fills its tabs from these templates: one without its part would open a shop of
// empty pages.
Status CheckRoot(const TemplateRef& prefab, LoadContext& context, const char* type) {
    if (prefab.empty()) {
        return Fail(std::string("the path of a template whose root carries ") + type);
    }
    return context.CheckTemplateRoot(prefab.path, type);
}

Status CheckPage(const TemplateRef& prefab, LoadContext& context) {
    return CheckRoot(prefab, context, "Image");
}

Status CheckToggle(const TemplateRef& prefab, LoadContext& context) {
    return CheckRoot(prefab, context, "Button");
}

Status CheckCard(const TemplateRef& prefab, LoadContext& context) {
    return CheckRoot(prefab, context, "ShopItemPrefab");
}

using PopupFields = engine::ComponentBuilder<ShopPopup>;

// One part of every tab, a kind after another: "cakeTab", "recipeTab", ….
template <class M>
void TabFields(PopupFields& popup, const char* suffix, M ShopPopup::Tab::*part) {
    for (std::size_t i = 0; i < ShopItemKinds().size(); ++i) {
        popup.Field<M>(
            std::string(ShopItemKinds()[i].popupFieldStem) + suffix,
            [i, part](const ShopPopup& p) { return p.tabs[i].*part; },
            [i, part](ShopPopup& p, M value) { p.tabs[i].*part = std::move(value); });
    }
}

// Each page colour once, where its first kind stands; reading one colours every kind's pages
// that share it.
void PageColorFields(PopupFields& popup) {
    const std::vector<ShopItemKind>& kinds = ShopItemKinds();
    const auto sameField = [](const ShopItemKind& a, const ShopItemKind& b) {
        return std::string(a.pageColorField) == b.pageColorField;
    };
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const auto earlier = kinds.begin() + static_cast<std::ptrdiff_t>(i);
        if (std::any_of(kinds.begin(), earlier,
                        [&](const ShopItemKind& k) { return sameField(k, kinds[i]); })) {
            continue;
        }
        popup.Field<engine::Color>(
            kinds[i].pageColorField, [i](const ShopPopup& p) { return p.tabs[i].pageColor; },
            [i, sameField](ShopPopup& p, engine::Color colour) {
                const std::vector<ShopItemKind>& all = ShopItemKinds();
                for (std::size_t j = 0; j < all.size(); ++j) {
                    if (sameField(all[j], all[i])) {
                        p.tabs[j].pageColor = colour;
                    }
                }
            });
    }
}

}  // namespace

void ShopPopup::Awake() {
    if (ShopManager* shop = ShopManager::instance.Get()) {
        shop->ShopPopup3DItemParent = Item3DParent;
    }
}

void ShopPopup::Start() {
    const ShopManager* shop = ShopManager::instance.Get();
    if (shop == nullptr) {
        engine::Log::Warning("the shop popup opened without a shop: its tabs stay empty");
        return;
    }
    for (const ShopItem& item : shop->shopItems) {
        if (Tab* tab = TabOf(item.type)) {
            tab->items.push_back(&item);
        }
    }
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        if (ShopItemKinds()[i].cards) {
            FillTab(tabs[i].items, tabs[i].content.Get(), tabs[i].pagination.Get(),
                    ShopItemKinds()[i].type);
        }
    }
    OpenTab(ShopItemKinds().front().type);
}

void ShopPopup::FillTab(const std::vector<const ShopItem*>& items, engine::Transform* content,
                        engine::RectTransform* pagination, ShopItemType type) {
    if (content == nullptr) {
        return;
    }
    const int count = static_cast<int>(items.size());
    const int pages = (count + CardsPerPage - 1) / CardsPerPage;
    std::size_t next = 0;
    for (int page = 0; page < pages; ++page) {
        engine::GameObject* pageObject = pagePrefab.Instantiate(content);
        if (pageObject == nullptr) {
            return;
        }
        if (engine::Image* background = pageObject->GetComponent<engine::Image>()) {
            background->color = GetPageColor(type);
        }
        for (int card = 0; card < CardsPerPage && next < items.size(); ++card, ++next) {
            engine::GameObject* cardObject = shopItemPrefab.Instantiate(pageObject->transform());
            ShopItemPrefab* prefab =
                cardObject != nullptr ? cardObject->GetComponent<ShopItemPrefab>() : nullptr;
            if (prefab == nullptr) {
                continue;
            }
            PlaceInCell(cardObject, card % PageColumns, card / PageColumns, PageColumns,
                        PageRows());
            prefab->Init(*items[next]);
            itemPrefabs.emplace_back(prefab);
        }
    }
    if (pages >= 2 && pagination != nullptr) {
        pagination->sizeDelta.x = ToggleWidth * static_cast<float>(pages);
        for (int page = 0; page < pages; ++page) {
            engine::GameObject* toggle = togglePrefab.Instantiate(pagination->transform());
            if (toggle == nullptr) {
                break;
            }
            PlaceInCell(toggle, page, 0, pages, 1);
            if (engine::Button* button = toggle->GetComponent<engine::Button>()) {
                const engine::Ref<engine::Transform> pagesOf(content);
                const engine::Ref<engine::Transform> togglesOf(pagination->transform());
                button->onClick.Subscribe([pagesOf, togglesOf, page] {
                    if (pagesOf && togglesOf) {
                        ShowPage(pagesOf.Get(), togglesOf.Get(), page);
                    }
                });
            }
        }
    }
    engine::Transform* toggles = pagination != nullptr ? pagination->transform() : nullptr;
    if (engine::SwipeArea* swipe = content->GetComponent<engine::SwipeArea>()) {
        // One page has nothing to turn to, and a long drag over it should still pick a card.
        swipe->SetEnabled(pages >= 2);
        const engine::Ref<engine::Transform> pagesOf(content);
        const engine::Ref<engine::Transform> togglesOf(toggles);
        swipe->onSwipe.Subscribe([pagesOf, togglesOf](int direction) {
            if (pagesOf) {
                // The finger pulls the next page in from the right.
                TurnPage(pagesOf.Get(), togglesOf.Get(), -direction);
            }
        });
    }
    ShowPage(content, toggles, 0);
}

void ShopPopup::TurnPage(engine::Transform* content, engine::Transform* pagination, int step) {
    if (content->childCount() == 0) {
        return;
    }
    int shown = 0;
    while (shown < content->childCount() && !content->GetChild(shown)->gameObject()->activeSelf()) {
        ++shown;
    }
    const int next = std::clamp(shown + step, 0, content->childCount() - 1);
    if (next != shown) {
        ShowPage(content, pagination, next);
    }
}

// Page numbers are child indices: `content` should hold just the pages and `pagination` just the
// toggles, both in page order, or the wrong child is shown or marked. `content` must not be null,
// while a null `pagination` merely skips the marking.
void ShopPopup::ShowPage(engine::Transform* content, engine::Transform* pagination, int index) {
    for (int i = 0; i < content->childCount(); ++i) {
        content->GetChild(i)->gameObject()->SetActive(i == index);
    }
    for (int i = 0; pagination != nullptr && i < pagination->childCount(); ++i) {
        if (engine::Image* mark =
                pagination->GetChild(i)->gameObject()->GetComponent<engine::Image>()) {
            // Only the alpha changes, so a toggle keeps its template's colour and the ones not
            // showing are dimmed.
            mark->color.a = i == index ? 1.0f : 0.45f;
        }
    }
}

engine::Color ShopPopup::GetPageColor(ShopItemType type) const {
    const std::size_t index = ShopItemKindIndex(type);
    return index < tabs.size() ? tabs[index].pageColor : tabs.front().pageColor;
}

ShopPopup::Tab* ShopPopup::TabOf(ShopItemType type) {
    const std::size_t index = ShopItemKindIndex(type);
    return index < tabs.size() ? &tabs[index] : nullptr;
}

void ShopPopup::DeactiveAllTabs() {
    for (const Tab& tab : tabs) {
        if (tab.tab) {
            tab.tab->SetActive(false);
        }
    }
}

void ShopPopup::OpenTab(ShopItemType type) {
    DeactiveAllTabs();
    const Tab* tab = TabOf(type);
    if (tab != nullptr && tab->tab) {
        tab->tab->SetActive(true);
    }
    engine::Transform* parent = Item3DParent.Get();
    const ShopManager* shop = ShopManager::instance.Get();
    if (parent == nullptr || shop == nullptr) {
        return;
    }
    MyExtensions::Clear(parent);
    if (const ShopItem* item = shop->SelectedItem(type)) {
        shop->InstantiateShopItemForTab(*item, parent);
    }
}

void ShopPopup::DestroyPopup() {
    // Cards already gone yield null and are skipped. The rest stop following the selection first,
    // so that a later change cannot ask a card of a closed popup to redraw.
    for (const engine::Ref<ShopItemPrefab>& card : itemPrefabs) {
        if (ShopItemPrefab* prefab = card.Get()) {
            prefab->UnAsignShopItemSelectionChangedEvent();
        }
    }
    Destroy(gameObject());
}

void ShopPopup::Describe(engine::ComponentBuilder<ShopPopup>& type) {
    TabFields(type, "Tab", &ShopPopup::Tab::tab);
    TabFields(type, "TabContent", &ShopPopup::Tab::content);
    TabFields(type, "Pagination", &ShopPopup::Tab::pagination);
    type.Field("pagePrefab", &ShopPopup::pagePrefab, CheckPage)
        .Field("togglePrefab", &ShopPopup::togglePrefab, CheckToggle)
        .Field("shopItemPrefab", &ShopPopup::shopItemPrefab, CheckCard)
        .Field("Item3DParent", &ShopPopup::Item3DParent);
    PageColorFields(type);
    for (const ShopItemKind& kind : ShopItemKinds()) {
        type.Method(std::string("On") + kind.name + "TabButtonClicked",
                    [type = kind.type](ShopPopup& p) { p.OpenTab(type); });
    }
    type.Method("DestroyPopup", &ShopPopup::DestroyPopup);
}

}  // namespace game
