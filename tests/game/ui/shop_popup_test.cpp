#include "game/ui/shop_popup.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/swipe_area.h"
#include "support/game_fixture.h"
#include "support/shop_builder.h"

namespace {

using engine::Ref;
using engine::Transform;
using game::ShopItem;
using game::ShopItemType;
using game::ShopPopup;
using game::VersionName;
using testing_support::MakeShop;
using testing_support::MakeShopItem;

// A catalogue of `cakes` cake items after each kind's first version.
std::vector<ShopItem> Catalogue(int cakes) {
    std::vector<ShopItem> items = {
        MakeShopItem(ShopItemType::Recipe, VersionName::Version1, 0),
        MakeShopItem(ShopItemType::Pot, VersionName::Version1, 0, 0.0f, {"Prefabs/UI/CakeGlyph"}),
        MakeShopItem(ShopItemType::CreamColor, VersionName::Version1, 0)};
    for (int i = 0; i < cakes; ++i) {
        items.push_back(MakeShopItem(ShopItemType::Cake, static_cast<VersionName>(i), 2 * i));
    }
    return items;
}

class ShopPopupTest : public testing_support::GameContentTest {
  protected:
    // The popup of the game's content, opened and started.
    ShopPopup* Open(const std::function<void(ShopPopup&)>& beforeStart = {}) {
        engine::GameObject* object = engine::TemplateRef{"Prefabs/UI/ShopPopup"}.Instantiate();
        EXPECT_NE(object, nullptr);
        auto* popup = object->GetComponent<ShopPopup>();
        if (beforeStart) {
            beforeStart(*popup);
        }
        Tick();
        return popup;
    }
};

struct FillCase {
    int cakes;
    std::vector<int> cardsPerPage;
    float paginationWidth;
};

void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.cakes << " cakes";
}

class ShopFillTabTest : public ShopPopupTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ShopFillTabTest, PagesOfSixInCatalogueOrderAndATogglePerPageFromTwoPagesOn) {
    const FillCase c = GetParam();
    MakeShop(engine(), Catalogue(c.cakes));
    // Set apart from the template's width, so that a write to it shows.
    constexpr float UntouchedWidth = 77.0f;
    ShopPopup* popup = Open([](ShopPopup& p) { p.cakePagination->sizeDelta.x = UntouchedWidth; });

    Transform* content = popup->cakeTabContent.Get();
    ASSERT_EQ(content->childCount(), static_cast<int>(c.cardsPerPage.size()));
    int card = 0;
    for (int page = 0; page < content->childCount(); ++page) {
        engine::GameObject* pageObject = content->GetChild(page)->gameObject();
        EXPECT_EQ(pageObject->GetComponent<engine::Image>()->color, popup->cakeColor);
        EXPECT_EQ(pageObject->activeSelf(), page == 0) << "page " << page;
        ASSERT_EQ(pageObject->transform()->childCount(), c.cardsPerPage[page]) << "page " << page;
        for (int i = 0; i < c.cardsPerPage[page]; ++i, ++card) {
            const auto* prefab = pageObject->transform()
                                     ->GetChild(i)
                                     ->gameObject()
                                     ->GetComponent<game::ShopItemPrefab>();
            ASSERT_NE(prefab, nullptr);
            EXPECT_EQ(prefab->Item()->version, static_cast<VersionName>(card));
        }
    }
    Transform* toggles = popup->cakePagination->transform();
    const int pages = static_cast<int>(c.cardsPerPage.size());
    EXPECT_EQ(toggles->childCount(), pages >= 2 ? pages : 0);
    EXPECT_FLOAT_EQ(popup->cakePagination->sizeDelta.x,
                    pages >= 2 ? c.paginationWidth : UntouchedWidth);
    // The cake cards first, then the recipe and the cream colour: the pot tab has none.
    ASSERT_EQ(popup->ItemPrefabs().size(), static_cast<std::size_t>(c.cakes + 2));
    EXPECT_EQ(popup->ItemPrefabs()[c.cakes]->Item()->type, ShopItemType::Recipe);
    EXPECT_EQ(popup->ItemPrefabs()[c.cakes + 1]->Item()->type, ShopItemType::CreamColor);
    EXPECT_EQ(popup->potTabContent->childCount(), 0);
    // Where there is no second page, a swipe leaves the drag to the cards.
    EXPECT_EQ(content->GetComponent<engine::SwipeArea>()->enabled(), pages >= 2);

    // The last toggle shows the last page alone.
    if (pages >= 2) {
        toggles->GetChild(pages - 1)->gameObject()->GetComponent<engine::Button>()->Click();
        for (int page = 0; page < pages; ++page) {
            EXPECT_EQ(content->GetChild(page)->gameObject()->activeSelf(), page == pages - 1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, ShopFillTabTest,
                         ::testing::Values(FillCase{0, {}, 0.0f}, FillCase{6, {6}, 0.0f},
                                           FillCase{7, {6, 1}, 100.0f},
                                           FillCase{13, {6, 6, 1}, 150.0f}),
                         [](const auto& info) { return std::to_string(info.param.cakes); });

// Each swipe in turn across three pages, and the page shown after it: a drag to the left brings
// in the next page, one to the right the one before, and neither goes past the ends.
TEST_F(ShopPopupTest, ASwipeTurnsOnePageAtATimeAndStopsAtTheFirstAndTheLast) {
    MakeShop(engine(), Catalogue(13));
    ShopPopup* popup = Open();
    Transform* content = popup->cakeTabContent.Get();
    Transform* toggles = popup->cakePagination->transform();
    auto* swipe = content->GetComponent<engine::SwipeArea>();
    ASSERT_NE(swipe, nullptr);
    const struct {
        int direction;
        int shown;
    } steps[] = {{1, 0}, {-1, 1}, {-1, 2}, {-1, 2}, {1, 1}, {1, 0}, {1, 0}};
    for (const auto& step : steps) {
        swipe->onSwipe.Invoke(step.direction);
        for (int page = 0; page < content->childCount(); ++page) {
            EXPECT_EQ(content->GetChild(page)->gameObject()->activeSelf(), page == step.shown)
                << "page " << page << " after a swipe to " << step.direction;
            EXPECT_FLOAT_EQ(
                toggles->GetChild(page)->gameObject()->GetComponent<engine::Image>()->color.a,
                page == step.shown ? 1.0f : 0.45f);
        }
    }
}

struct TabCase {
    const char* name;
    void (ShopPopup::*open)();
    const char* shownTab;
    int previewModels;
};

void PrintTo(const TabCase& c, std::ostream* os) {
    *os << c.name;
}

class ShopTabTest : public ShopPopupTest, public ::testing::WithParamInterface<TabCase> {};

// The cake tab opens first with its preview; another tab replaces it with its own selection's.
TEST_P(ShopTabTest, ShowsItsPageAloneAndPreviewsTheSelectedItemOfItsKind) {
    const TabCase c = GetParam();
    MakeShop(engine(), Catalogue(1));
    ShopPopup* popup = Open();
    Transform* stage = popup->Item3DParent.Get();
    ASSERT_EQ(stage->childCount(), 1);
    const Ref<engine::GameObject> cakePreview(stage->GetChild(0)->gameObject());

    (popup->*c.open)();
    Tick();
    EXPECT_FALSE(cakePreview);
    ASSERT_EQ(stage->childCount(), c.previewModels);
    for (int i = 0; i < stage->childCount(); ++i) {
        EXPECT_EQ(stage->GetChild(i)->gameObject()->layer, stage->gameObject()->layer);
    }
    for (const auto* tab : {popup->cakeTab.Get(), popup->recipeTab.Get(), popup->potTab.Get(),
                            popup->creamColorTab.Get()}) {
        EXPECT_EQ(tab->activeSelf(), tab->name == c.shownTab) << tab->name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tabs, ShopTabTest,
    ::testing::Values(
        // The recipe of the catalogue has no model: the stage stays empty.
        TabCase{"RecipeWithoutAModel", &ShopPopup::OnRecipeTabButtonClicked, "RecipeTab", 0},
        TabCase{"PotShowsItsModel", &ShopPopup::OnPotTabButtonClicked, "PotTab", 1},
        TabCase{"Cream", &ShopPopup::OnCreamColorTabButtonClicked, "CreamColorTab", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopPopupTest, ClosingTakesEveryCardOffTheSelectionList) {
    const Ref<game::ShopManager> shop = MakeShop(engine(), Catalogue(7));
    Tick();
    const std::size_t before = shop->ShopItemSelectionChanged.Count();
    ShopPopup* popup = Open();
    std::vector<Ref<game::ShopItemPrefab>> cards = popup->ItemPrefabs();
    ASSERT_EQ(cards.size(), 9u);

    popup->DestroyPopup();
    // Still there until the frame ends, the cards no longer redraw.
    for (const auto& card : cards) {
        card->title->text = "stale";
    }
    shop->ShopItemSelectionChanged.Invoke();
    for (const auto& card : cards) {
        EXPECT_EQ(card->title->text, "stale");
    }
    Tick();
    for (const auto& card : cards) {
        EXPECT_FALSE(card);
    }
    // The preview went with the popup too; a raise now reaches nothing that is gone.
    EXPECT_EQ(shop->ShopItemSelectionChanged.Count(), before);
    shop->ShopItemSelectionChanged.Invoke();
    EXPECT_FALSE(shop->ShopPopup3DItemParent);
}

TEST_F(ShopPopupTest, OpensEmptyWithoutAShop) {
    ShopPopup* popup = Open();
    EXPECT_TRUE(popup->ItemPrefabs().empty());
    popup->OnRecipeTabButtonClicked();
    Tick();
    EXPECT_EQ(popup->Item3DParent->childCount(), 0);
}

}  // namespace
