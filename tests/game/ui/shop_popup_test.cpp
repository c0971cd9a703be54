#include "game/ui/shop_popup.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/reflect/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/swipe_area.h"
#include "game/shop/shop_item_kind.h"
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
    // Only the pot is given a prefab path here, and the pot case of the tab test expects one model
    // on the stage. The fill test counts on there being exactly one recipe and one cream colour.
    std::vector<ShopItem> items = {
        MakeShopItem(ShopItemType::Recipe, VersionName::Version1, 0),
        MakeShopItem(ShopItemType::Pot, VersionName::Version1, 0, 0.0f, {"Prefabs/UI/CakeGlyph"}),
        MakeShopItem(ShopItemType::CreamColor, VersionName::Version1, 0)};
    for (int i = 0; i < cakes; ++i) {
        // The version value equals the cake's position among the cakes, which lets the fill test
        // check card order by comparing versions with a running index. Catalogue(7) makes versions
        // 0 to 6, ten items in all.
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
        // The hook runs after instantiation but before the first tick, the one moment when a test
        // can change the template's values ahead of the popup's start code.
        if (beforeStart) {
            beforeStart(*popup);
        }
        // Without this tick the popup would exist but not have started, and its tabs would still
        // be unfilled.
        Tick();
        return popup;
    }
};

// The length of cardsPerPage is the expected page count. paginationWidth is compared only from two
// pages on; for fewer pages the width must stay as the test set it.
struct FillCase {
    int cakes;
    std::vector<int> cardsPerPage;
    float paginationWidth;
};

// GoogleTest finds this overload by argument type and uses it to describe the parameter in failure
// output.
void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.cakes << " cakes";
}

class ShopFillTabTest : public ShopPopupTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ShopFillTabTest, PagesOfSixInCatalogueOrderAndATogglePerPageFromTwoPagesOn) {
    const FillCase c = GetParam();
    MakeShop(engine(), Catalogue(c.cakes));
    // Set apart from the template's width, so that a write to it shows.
    constexpr float UntouchedWidth = 77.0f;
    ShopPopup* popup = Open([](ShopPopup& p) {
        p.TabOf(ShopItemType::Cake)->pagination->sizeDelta.x = UntouchedWidth;
    });

    const ShopPopup::Tab& cakes = *popup->TabOf(ShopItemType::Cake);
    Transform* content = cakes.content.Get();
    ASSERT_EQ(content->childCount(), static_cast<int>(c.cardsPerPage.size()));
    int card = 0;
    for (int page = 0; page < content->childCount(); ++page) {
        engine::GameObject* pageObject = content->GetChild(page)->gameObject();
        EXPECT_EQ(pageObject->GetComponent<engine::Image>()->color, cakes.pageColor);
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
    Transform* toggles = cakes.pagination->transform();
    const int pages = static_cast<int>(c.cardsPerPage.size());
    EXPECT_EQ(toggles->childCount(), pages >= 2 ? pages : 0);
    EXPECT_FLOAT_EQ(cakes.pagination->sizeDelta.x, pages >= 2 ? c.paginationWidth : UntouchedWidth);
    // The cake cards first, then the recipe and the cream colour: the pot tab has none.
    ASSERT_EQ(popup->ItemPrefabs().size(), static_cast<std::size_t>(c.cakes + 2));
    EXPECT_EQ(popup->ItemPrefabs()[c.cakes]->Item()->type, ShopItemType::Recipe);
    EXPECT_EQ(popup->ItemPrefabs()[c.cakes + 1]->Item()->type, ShopItemType::CreamColor);
    EXPECT_EQ(popup->TabOf(ShopItemType::Pot)->content->childCount(), 0);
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

// The counts sit on the edges of a page: none, exactly full, one card over, and one over two full
// pages. The expected width is 50 per toggle, so 2 pages give 100 and 3 give 150.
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
    Transform* content = popup->TabOf(ShopItemType::Cake)->content.Get();
    Transform* toggles = popup->TabOf(ShopItemType::Cake)->pagination->transform();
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
    // As the tab's button calls it.
    const char* method;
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

    const engine::ComponentType* type = engine::ComponentRegistry::Find("ShopPopup");
    ASSERT_NE(type, nullptr);
    const engine::MethodInfo* open = type->FindMethod(c.method);
    ASSERT_NE(open, nullptr) << c.method;
    open->call(*popup);
    Tick();
    EXPECT_FALSE(cakePreview);
    ASSERT_EQ(stage->childCount(), c.previewModels);
    for (int i = 0; i < stage->childCount(); ++i) {
        EXPECT_EQ(stage->GetChild(i)->gameObject()->layer, stage->gameObject()->layer);
    }
    ASSERT_EQ(popup->tabs.size(), 4u);
    for (const ShopPopup::Tab& tab : popup->tabs) {
        EXPECT_EQ(tab.tab->activeSelf(), tab.tab->name == c.shownTab) << tab.tab->name;
    }
}

INSTANTIATE_TEST_SUITE_P(Tabs, ShopTabTest,
                         ::testing::Values(
                             // The recipe of the catalogue has no model: the stage stays empty.
                             TabCase{"RecipeWithoutAModel", "OnRecipeTabButtonClicked", "RecipeTab",
                                     0},
                             TabCase{"PotShowsItsModel", "OnPotTabButtonClicked", "PotTab", 1},
                             TabCase{"Cream", "OnCreamColorTabButtonClicked", "CreamColorTab", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Content names each kind's parts by the fields its row spells; a page colour that kinds share
// reads into every one of them and writes back as it was read.
TEST_F(ShopPopupTest, EachKindHasItsPartsAndThePageColourItsRowNames) {
    ShopPopup* popup = Open();
    const engine::ComponentType* type = engine::ComponentRegistry::Find("ShopPopup");
    ASSERT_NE(type, nullptr);
    const std::vector<game::ShopItemKind>& kinds = game::ShopItemKinds();
    ASSERT_EQ(popup->tabs.size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const ShopPopup::Tab& tab = popup->tabs[i];
        EXPECT_TRUE(tab.tab && tab.content && tab.pagination) << kinds[i].name;
        EXPECT_EQ(popup->GetPageColor(kinds[i].type), tab.pageColor) << kinds[i].name;
    }

    const engine::FieldInfo* shared = type->FindField("RecipeColor");
    ASSERT_NE(shared, nullptr);
    const engine::Color read{0.25f, 0.5f, 0.75f, 1.0f};
    engine::LoadContext context(nullptr, nullptr);
    ASSERT_TRUE(shared->read(*popup, engine::FieldCodec<engine::Color>::Write(read), context));
    EXPECT_EQ(popup->TabOf(ShopItemType::Recipe)->pageColor, read);
    EXPECT_EQ(popup->TabOf(ShopItemType::Pot)->pageColor, read);
    EXPECT_NE(popup->TabOf(ShopItemType::Cake)->pageColor, read);
    EXPECT_EQ(shared->write(*popup), engine::FieldCodec<engine::Color>::Write(read));
}

TEST_F(ShopPopupTest, ClosingTakesEveryCardOffTheSelectionList) {
    const Ref<game::ShopManager> shop = MakeShop(engine(), Catalogue(7));
    Tick();
    // The count is taken with the shop started and no popup open, so it covers listeners that do
    // not belong to the popup. Closing must bring the count back to exactly this number.
    const std::size_t before = shop->ShopItemSelectionChanged.Count();
    ShopPopup* popup = Open();
    // This is a copy of the handles, so it can still be examined after the popup and its own list
    // are destroyed.
    std::vector<Ref<game::ShopItemPrefab>> cards = popup->ItemPrefabs();
    // Seven cakes, the recipe and the cream colour; the pot gets no card.
    ASSERT_EQ(cards.size(), 9u);

    popup->DestroyPopup();
    // Still there until the frame ends, the cards no longer redraw.
    for (const auto& card : cards) {
        // A card that still listened would overwrite this marker when the event is raised below.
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
    // The shop outlives the popup, so its reference to the popup's stage must read as empty
    // afterwards.
    EXPECT_FALSE(shop->ShopPopup3DItemParent);
}

TEST_F(ShopPopupTest, OpensEmptyWithoutAShop) {
    ShopPopup* popup = Open();
    EXPECT_TRUE(popup->ItemPrefabs().empty());
    popup->OpenTab(ShopItemType::Recipe);
    Tick();
    EXPECT_EQ(popup->Item3DParent->childCount(), 0);
}

}  // namespace
