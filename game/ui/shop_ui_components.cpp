/*
 * Binds the three shop UI component types to the names under which their fields and methods are
 * registered. The popup's three template fields also carry a check, and all three checks go
 * through CheckRoot, which wants a path and a root with the required component.
 * RegisterShopUiComponents is the only entry point.
 */
#include "game/ui/shop_ui_components.h"

#include "engine/reflect/component_registry.h"
#include "engine/reflect/load_context.h"
#include "engine/render/asset_path_codecs.h"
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

}  // namespace

void RegisterShopUiComponents() {
    // Each string is paired with its member by hand, and the compiler does not compare the two:
    // renaming a member leaves its registered name as it was, and swapping two members of the same
    // type still compiles. The spelling is kept exactly, including the capitals of Item3DParent,
    // RecipeColor and CreamColor. Only the tab handlers and DestroyPopup are registered as
    // methods; FillTab and ShowPage are called from code.
    ComponentRegistry::Register<ShopPopup>("ShopPopup")
        .Field("cakeTab", &ShopPopup::cakeTab)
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
    // The four texture paths at the end are the card backgrounds, one for each UIType state.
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
