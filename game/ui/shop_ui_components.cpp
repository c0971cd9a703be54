#include "game/ui/shop_ui_components.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/reflect/component_registry.h"
#include "engine/reflect/load_context.h"
#include "engine/render/asset_path_codecs.h"
#include "game/shop/shop_item_kind.h"
#include "game/ui/new_shop_item_popup.h"
#include "game/ui/shop_item_prefab.h"
#include "game/ui/shop_popup.h"

namespace game {

using engine::ComponentRegistry;
using engine::Fail;
using engine::LoadContext;
using engine::Status;
using engine::TemplateRef;

namespace {

// The popup fills its tabs from these templates: one without its part would open a shop of
// empty pages.
Status CheckRoot(const TemplateRef& prefab, LoadContext& context, const char* type) {
    // An empty path is refused before the context is asked to look at the template. The message is
    // a phrase naming what was expected; for a page it reads "the path of a template whose root
    // carries Image".
    if (prefab.empty()) {
        return Fail(std::string("the path of a template whose root carries ") + type);
    }
    return context.CheckTemplateRoot(prefab.path, type);
}

// ShopPopup::FillTab tints this Image with the colour of the page's kind.
Status CheckPage(const TemplateRef& prefab, LoadContext& context) {
    return CheckRoot(prefab, context, "Image");
}

// ShopPopup::FillTab subscribes the page switch to this Button; a toggle without one would appear
// but do nothing when tapped.
Status CheckToggle(const TemplateRef& prefab, LoadContext& context) {
    return CheckRoot(prefab, context, "Button");
}

// The string has to match the name ShopItemPrefab is registered under below. FillTab skips a card
// object that lacks the component, leaving it without an item.
Status CheckCard(const TemplateRef& prefab, LoadContext& context) {
    return CheckRoot(prefab, context, "ShopItemPrefab");
}

using PopupFields = ComponentRegistry::Builder<ShopPopup>;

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

void RegisterShopUiComponents() {
    auto popup = ComponentRegistry::Register<ShopPopup>("ShopPopup");
    TabFields(popup, "Tab", &ShopPopup::Tab::tab);
    TabFields(popup, "TabContent", &ShopPopup::Tab::content);
    TabFields(popup, "Pagination", &ShopPopup::Tab::pagination);
    popup.Field("pagePrefab", &ShopPopup::pagePrefab, CheckPage)
        .Field("togglePrefab", &ShopPopup::togglePrefab, CheckToggle)
        .Field("shopItemPrefab", &ShopPopup::shopItemPrefab, CheckCard)
        .Field("Item3DParent", &ShopPopup::Item3DParent);
    PageColorFields(popup);
    for (const ShopItemKind& kind : ShopItemKinds()) {
        popup.Method(std::string("On") + kind.name + "TabButtonClicked",
                     [type = kind.type](ShopPopup& p) { p.OpenTab(type); });
    }
    popup.Method("DestroyPopup", &ShopPopup::DestroyPopup);
    ComponentRegistry::Register<ShopItemPrefab>("ShopItemPrefab")
        .Field("itemImage", &ShopItemPrefab::itemImage)
        .Field("title", &ShopItemPrefab::title)
        .Field("frameBg", &ShopItemPrefab::frameBg)
        .Field("titleBg", &ShopItemPrefab::titleBg)
        .Field("adImage", &ShopItemPrefab::adImage)
        .Field("moneyImage", &ShopItemPrefab::moneyImage)
        .Field("lockImage", &ShopItemPrefab::lockImage)
        .Field("selected", &ShopItemPrefab::selected)
        .Field("unlocked", &ShopItemPrefab::unlocked)
        .Field("active", &ShopItemPrefab::active)
        .Field("locked", &ShopItemPrefab::locked)
        .Method("OnItemClicked", &ShopItemPrefab::OnItemClicked);
    ComponentRegistry::Register<NewShopItemPopup>("NewShopItemPopup")
        .Field("getButton", &NewShopItemPopup::getButton)
        .Field("loseButton", &NewShopItemPopup::loseButton)
        .Field("itemParent", &NewShopItemPopup::itemParent)
        .Method("OnGetButtonClicked", &NewShopItemPopup::OnGetButtonClicked)
        .Method("OnLoseButtonClicked", &NewShopItemPopup::OnLoseButtonClicked);
}

}  // namespace game
