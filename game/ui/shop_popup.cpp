#include "game/ui/shop_popup.h"

#include <algorithm>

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
    const float width = 1.0f / static_cast<float>(columns);
    const float height = 1.0f / static_cast<float>(rows);
    rect->anchorMin = {width * static_cast<float>(column),
                       1.0f - height * static_cast<float>(row + 1)};
    rect->anchorMax = {width * static_cast<float>(column + 1),
                       1.0f - height * static_cast<float>(row)};
    rect->anchoredPosition = {0.0f, 0.0f};
}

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
        switch (item.type) {
            case ShopItemType::Cake:
                cakeItems.push_back(&item);
                break;
            case ShopItemType::Recipe:
                recipeItems.push_back(&item);
                break;
            case ShopItemType::Pot:
                potItems.push_back(&item);
                break;
            case ShopItemType::CreamColor:
                creamColorItems.push_back(&item);
                break;
        }
    }
    FillTab(cakeItems, cakeTabContent.Get(), cakePagination.Get(), ShopItemType::Cake);
    FillTab(recipeItems, recipeTabContent.Get(), recipePagination.Get(), ShopItemType::Recipe);
    FillTab(creamColorItems, creamColorTabContent.Get(), creamColorPagination.Get(),
            ShopItemType::CreamColor);
    OnCakeTabButtonClicked();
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

void ShopPopup::ShowPage(engine::Transform* content, engine::Transform* pagination, int index) {
    for (int i = 0; i < content->childCount(); ++i) {
        content->GetChild(i)->gameObject()->SetActive(i == index);
    }
    for (int i = 0; pagination != nullptr && i < pagination->childCount(); ++i) {
        if (engine::Image* mark =
                pagination->GetChild(i)->gameObject()->GetComponent<engine::Image>()) {
            mark->color.a = i == index ? 1.0f : 0.45f;
        }
    }
}

engine::Color ShopPopup::GetPageColor(ShopItemType type) const {
    switch (type) {
        case ShopItemType::Cake:
            return cakeColor;
        case ShopItemType::Recipe:
        case ShopItemType::Pot:
            return RecipeColor;
        case ShopItemType::CreamColor:
            return CreamColor;
    }
    return cakeColor;
}

void ShopPopup::OnCakeTabButtonClicked() {
    OpenTab(cakeTab.Get(), ShopItemType::Cake);
}

void ShopPopup::OnRecipeTabButtonClicked() {
    OpenTab(recipeTab.Get(), ShopItemType::Recipe);
}

void ShopPopup::OnPotTabButtonClicked() {
    OpenTab(potTab.Get(), ShopItemType::Pot);
}

void ShopPopup::OnCreamColorTabButtonClicked() {
    OpenTab(creamColorTab.Get(), ShopItemType::CreamColor);
}

void ShopPopup::DeactiveAllTabs() {
    for (engine::GameObject* tab :
         {cakeTab.Get(), recipeTab.Get(), potTab.Get(), creamColorTab.Get()}) {
        if (tab != nullptr) {
            tab->SetActive(false);
        }
    }
}

void ShopPopup::OpenTab(engine::GameObject* tab, ShopItemType type) {
    DeactiveAllTabs();
    if (tab != nullptr) {
        tab->SetActive(true);
    }
    engine::Transform* parent = Item3DParent.Get();
    const ShopManager* shop = ShopManager::instance.Get();
    if (parent == nullptr || shop == nullptr) {
        return;
    }
    MyExtensions::Clear(parent);
    const ShopItem* item = shop->SelectedItem(type);
    if (item == nullptr) {
        return;
    }
    if (type != ShopItemType::Pot) {
        shop->InstantiateShopItemForUI(*item, parent);
    } else if (!item->prefab.empty()) {
        // The manager places no pot of its own: a pot only shows on its own tab.
        if (engine::GameObject* model = item->prefab.Instantiate(parent)) {
            MyExtensions::SetLayerRecursively(model->transform(), parent->gameObject()->layer);
        }
    }
}

void ShopPopup::DestroyPopup() {
    for (const engine::Ref<ShopItemPrefab>& card : itemPrefabs) {
        if (ShopItemPrefab* prefab = card.Get()) {
            prefab->UnAsignShopItemSelectionChangedEvent();
        }
    }
    Destroy(gameObject());
}

void ShopPopup::Describe(engine::ComponentBuilder<ShopPopup>& type) {
    type.Field("cakeTab", &ShopPopup::cakeTab)
        .Field("recipeTab", &ShopPopup::recipeTab)
        .Field("potTab", &ShopPopup::potTab)
        .Field("creamColorTab", &ShopPopup::creamColorTab)
        .Field("cakeTabContent", &ShopPopup::cakeTabContent)
        .Field("recipeTabContent", &ShopPopup::recipeTabContent)
        .Field("potTabContent", &ShopPopup::potTabContent)
        .Field("creamColorTabContent", &ShopPopup::creamColorTabContent)
        .Field("cakePagination", &ShopPopup::cakePagination)
        .Field("recipePagination", &ShopPopup::recipePagination)
        .Field("potPagination", &ShopPopup::potPagination)
        .Field("creamColorPagination", &ShopPopup::creamColorPagination)
        .Field("pagePrefab", &ShopPopup::pagePrefab, CheckPage)
        .Field("togglePrefab", &ShopPopup::togglePrefab, CheckToggle)
        .Field("shopItemPrefab", &ShopPopup::shopItemPrefab, CheckCard)
        .Field("Item3DParent", &ShopPopup::Item3DParent)
        .Field("cakeColor", &ShopPopup::cakeColor)
        .Field("RecipeColor", &ShopPopup::RecipeColor)
        .Field("CreamColor", &ShopPopup::CreamColor)
        .Method("OnCakeTabButtonClicked", &ShopPopup::OnCakeTabButtonClicked)
        .Method("OnRecipeTabButtonClicked", &ShopPopup::OnRecipeTabButtonClicked)
        .Method("OnPotTabButtonClicked", &ShopPopup::OnPotTabButtonClicked)
        .Method("OnCreamColorTabButtonClicked", &ShopPopup::OnCreamColorTabButtonClicked)
        .Method("DestroyPopup", &ShopPopup::DestroyPopup);
}

}  // namespace game
