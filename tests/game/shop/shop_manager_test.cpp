#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_assets.h"
#include "game/level/cream_machine.h"
#include "game/level/gate.h"
#include "game/shop/shop_manager.h"
#include "game/stack/base_collectable.h"
#include "game/state/settings_keys.h"
#include "game/tools/get_mesh_renderer.h"
#include "support/game_fixture.h"
#include "support/provided_service.h"

// The shop's standing: what is granted, reached and selected, the progress toward the next
// recipe, and the things in a level that follow the selection.
namespace {

using engine::PlayerPrefs;
using game::SettingsKeys;
using game::ShopItem;
using game::ShopItemType;
using game::ShopManager;
using game::VersionName;

// Leaves the image, texture, prefab and colour at their defaults; a test that needs one sets it on
// the result.
ShopItem Item(ShopItemType type, VersionName version, int level) {
    ShopItem item;
    item.type = type;
    item.version = version;
    item.activeInLevel = level;
    return item;
}

class ShopManagerTest : public testing_support::GameContentTest {
  protected:
    // The four first versions, then the items given.
    ShopManager& MakeShop(const std::vector<ShopItem>& more = {}) {
        // Staged, so that the preview paths and the whole item list are in place before Adopt and
        // the first tick.
        engine::GameObject* object = engine().CreateStaged("ShopManager");
        auto* shop = object->AddComponent<ShopManager>();
        shop->cakeUIPrefab.path = "Shop/CakePreview";
        shop->creamUIPrefab.path = "Shop/CreamPreview";
        // This order fixes the indices the tests rely on: 0 cake, 1 recipe, 2 pot, 3 cream colour.
        for (const ShopItemType type : {ShopItemType::Cake, ShopItemType::Recipe, ShopItemType::Pot,
                                        ShopItemType::CreamColor}) {
            shop->shopItems.push_back(Item(type, VersionName::Version1, 0));
        }
        // The tests hold pointers into this vector, and growing it later could move the items and
        // leave those pointers dangling.
        shop->shopItems.insert(shop->shopItems.end(), more.begin(), more.end());
        engine().Adopt(object);
        Tick();
        return *shop;
    }

    // Writes the stored level and nothing more, so the shop has to be called afterwards for the
    // level to have an effect.
    static void AtLevel(int level) { PlayerPrefs::SetInt(SettingsKeys::CurrentLevelNumber, level); }

    // Materials resolve through it, as in a running game.
    testing_support::ProvidedService<engine::RenderAssets> assets_{engine()};
};

TEST_F(ShopManagerTest, AFreshInstallOwnsAndSelectsTheFirstVersions) {
    ShopManager& shop = MakeShop({Item(ShopItemType::Recipe, VersionName::Version2, 2)});
    for (const ShopItem& item : shop.shopItems) {
        const bool first = item.version == VersionName::Version1;
        // The recipe for level 2 is in the list but must be neither unlocked nor active yet.
        EXPECT_EQ(item.IsUnlocked(), first) << item.Name();
        EXPECT_EQ(item.IsActive(), first) << item.Name();
        EXPECT_EQ(ShopManager::SelectedVersion(item.type), VersionName::Version1);
    }
    // Spells out the key under which a flag is saved: the type, the unlock level, then the flag.
    // First versions have level 0. The version is not part of it, and a changed format would no
    // longer find flags saved earlier.
    EXPECT_EQ(PlayerPrefs::GetInt("Recipe0IsActive"), 1);
    EXPECT_EQ(ShopManager::CurrentItemProgress(), 0.0f);
    EXPECT_EQ(shop.SelectedRecipeItem(), &shop.shopItems[1]);
}

TEST_F(ShopManagerTest, ProgressStepsByAQuarterUpToLevel32AndAnEighthAfter) {
    ShopManager& shop = MakeShop();
    struct Case {
        int level;
        float stored;
        float after;
    };
    // Reaching 1 wraps to 0: 0.75 + 0.25 at level 10 and 0.875 + 0.125 at level 40 both end at 0.
    // Level 32 still adds a quarter and 33 is the first to add an eighth. Quarters and eighths are
    // exact in binary, so the results can be compared without a tolerance.
    for (const Case c : {Case{1, 0.0f, 0.25f}, Case{10, 0.75f, 0.0f}, Case{32, 0.5f, 0.75f},
                         Case{33, 0.5f, 0.625f}, Case{40, 0.875f, 0.0f}}) {
        AtLevel(c.level);
        PlayerPrefs::SetFloat(SettingsKeys::CurrentItemProgress, c.stored);
        shop.IncreaseItemProgress();
        EXPECT_EQ(ShopManager::CurrentItemProgress(), c.after) << "level " << c.level;
    }
}

TEST_F(ShopManagerTest, TheProgressiveItemIsTheNextRecipeOrTheSelectedOneShownFull) {
    // The added items take indices 4 to 7. The cake at 4 unlocks earliest but must be passed over
    // because it is not a recipe, and the recipes are deliberately not sorted by level.
    ShopManager& shop = MakeShop({Item(ShopItemType::Cake, VersionName::Version2, 3),
                                  Item(ShopItemType::Recipe, VersionName::Version3, 8),
                                  Item(ShopItemType::Recipe, VersionName::Version2, 4),
                                  Item(ShopItemType::Recipe, VersionName::Version4, 4)});
    AtLevel(1);
    EXPECT_EQ(shop.GetProgressiveItem(), &shop.shopItems[6]);  // level 4, first in the list
    AtLevel(5);
    EXPECT_EQ(shop.GetProgressiveItem(), &shop.shopItems[5]);
    // A recipe whose level equals the current one still counts as the next, so the answer stays
    // the item for level 8.
    AtLevel(8);
    EXPECT_EQ(shop.GetProgressiveItem(), &shop.shopItems[5]);
    // Past level 8 no recipe is left, so the selected one is returned. That is Version3 at index 5
    // again, this time through the selection, and the progress reads 1.
    AtLevel(9);
    PlayerPrefs::SetInt(SettingsKeys::SelectedRecipe, static_cast<int>(VersionName::Version3));
    EXPECT_EQ(shop.GetProgressiveItem(), &shop.shopItems[5]);
    EXPECT_EQ(ShopManager::CurrentItemProgress(), 1.0f);
}

TEST_F(ShopManagerTest, ALevelUnlocksOnlyTheFirstItemOfItsNumber) {
    ShopManager& shop = MakeShop({Item(ShopItemType::Cake, VersionName::Version2, 3),
                                  Item(ShopItemType::Pot, VersionName::Version2, 3),
                                  Item(ShopItemType::Pot, VersionName::Version3, 3)});
    // No item unlocks at level 2, so the check leaves the new item null.
    AtLevel(2);
    shop.CheckForNewShopItem();
    EXPECT_EQ(shop.newShopItem, nullptr);
    AtLevel(3);
    shop.CheckForNewShopItem();
    // Three items share level 3. The cake comes first in the list and is unlocked without being
    // selected, while the pot behind it stays locked.
    EXPECT_EQ(shop.newShopItem, &shop.shopItems[4]);
    EXPECT_TRUE(shop.shopItems[4].IsUnlocked());
    EXPECT_FALSE(shop.shopItems[4].IsActive());
    EXPECT_FALSE(shop.shopItems[5].IsUnlocked());
    // Same type and level, same name: the two pots share their flags.
    shop.shopItems[5].SetIsActive(true);
    EXPECT_TRUE(shop.shopItems[6].IsActive());
    // A version listed twice selects the earlier item.
    ShopManager::SetSelectedVersion(ShopItemType::Pot, VersionName::Version2);
    EXPECT_EQ(shop.SelectedPotItem(), &shop.shopItems[5]);
}

TEST_F(ShopManagerTest, PreviewsTakeTheItemsLookAndTheirParentsLayer) {
    ShopItem cake = Item(ShopItemType::Cake, VersionName::Version2, 3);
    cake.texture.path = "Textures/Cakes/Chocolate";
    ShopItem cream = Item(ShopItemType::CreamColor, VersionName::Version2, 5);
    cream.color = {1.0f, 0.2f, 0.4f, 1.0f};
    ShopItem recipe = Item(ShopItemType::Recipe, VersionName::Version2, 2);
    recipe.prefab.path = "Shop/Recipes/Version2";
    ShopItem pot = Item(ShopItemType::Pot, VersionName::Version2, 7);
    pot.prefab.path = "Shop/Pots/Version2";
    // The shop holds just the first versions: an item to preview is passed in and need not be in
    // its list.
    const ShopManager& shop = MakeShop();
    engine::GameObject* stage = engine().CreateGameObject("Stage");
    stage->layer = 10;

    // Returns the last child of the stage, or null when it has none. If nothing was placed this is
    // the previous model and not null, which is why the pot and the recipe without a prefab are
    // checked by counting children.
    const auto placed = [&](const ShopItem& item) {
        shop.InstantiateShopItemForUI(item, stage->transform());
        Tick();
        const int count = stage->transform()->childCount();
        return count == 0 ? nullptr : stage->transform()->GetChild(count - 1)->gameObject();
    };
    engine::GameObject* cakeModel = placed(cake);
    ASSERT_NE(cakeModel, nullptr);
    // The layer is read from the object that holds the renderer, since a layer set on the parent
    // alone would not change what is drawn there.
    EXPECT_EQ(cakeModel->GetComponentInChildren<engine::MeshRenderer>()->gameObject()->layer, 10);
    EXPECT_EQ(
        cakeModel->GetComponent<game::GetMeshRenderer>()->meshRenderer->material()->mainTexture,
        "Textures/Cakes/Chocolate");
    engine::GameObject* creamModel = placed(cream);
    ASSERT_NE(creamModel, nullptr);
    EXPECT_EQ(creamModel->GetComponent<game::GetMeshRenderer>()->meshRenderer->material()->color,
              cream.color);
    EXPECT_NE(placed(recipe), nullptr);
    EXPECT_EQ(stage->transform()->childCount(), 3);
    // A pot adds no model here although it has a prefab path, and neither does a recipe whose path
    // is empty. The count stays at the three from cake, cream and recipe.
    placed(pot);
    recipe.prefab.path.clear();
    placed(recipe);
    EXPECT_EQ(stage->transform()->childCount(), 3);
}

// Cakes, gate signs and cream machines of a level take on the selection when the list is raised,
// and leave the list when their scene goes.
TEST_F(ShopManagerTest, TheLevelFollowsTheSelectionAndLeavesTheListWhenItGoes) {
    ShopItem cake = Item(ShopItemType::Cake, VersionName::Version2, 3);
    cake.texture.path = "Textures/Cakes/Matcha";
    ShopItem cream = Item(ShopItemType::CreamColor, VersionName::Version2, 5);
    cream.color = {0.5f, 0.9f, 0.7f, 1.0f};
    ShopItem recipe = Item(ShopItemType::Recipe, VersionName::Version3, 4);
    recipe.image.path = "Textures/Icons/Recipe/Version3";
    ShopManager& shop = MakeShop({cake, recipe, cream});
    engine::GameObject* level = engine().CreateStaged("Level");
    engine::GameObject* cakeObject = content_->Instantiate("Prefabs/Cake", level->transform());
    engine::GameObject* gateObject = engine().CreateStaged("Gate");
    gateObject->transform()->SetParent(level->transform(), false);
    auto* gate = gateObject->AddComponent<game::Gate>();
    gate->gateSprite = gateObject->AddComponent<engine::SpriteRenderer>();
    auto* machine = gateObject->AddComponent<game::CreamMachine>();
    machine->creamParticleMaterial.path = "Materials/CreamSpray";
    engine().Adopt(level);
    Tick();
    const std::size_t subscribers = shop.ShopItemSelectionChanged.Count();

    ShopManager::SetSelectedVersion(ShopItemType::Cake, VersionName::Version2);
    ShopManager::SetSelectedVersion(ShopItemType::Recipe, VersionName::Version3);
    ShopManager::SetSelectedVersion(ShopItemType::CreamColor, VersionName::Version2);
    shop.ShopItemSelectionChanged.Invoke();
    Tick();
    auto* collectable = cakeObject->GetComponent<game::BaseCollectable>();
    ASSERT_NE(collectable->CurrentVersion(), nullptr);
    EXPECT_EQ(collectable->CurrentVersion()->versionName, VersionName::Version3);
    EXPECT_EQ(collectable->cakeMesh->material()->mainTexture, "Textures/Cakes/Matcha");
    EXPECT_EQ(collectable->CreamLayer()->GetComponent<engine::MeshRenderer>()->material()->color,
              cream.color);
    EXPECT_EQ(gate->gateSprite->sprite, "Textures/Icons/Recipe/Version3");
    EXPECT_EQ(assets_->FindMaterial("Materials/CreamSpray")->color, cream.color);

    engine().Destroy(level);
    Tick();
    EXPECT_EQ(shop.ShopItemSelectionChanged.Count(), subscribers - 3);
    shop.ShopItemSelectionChanged.Invoke();  // touches nothing that is gone
}

}  // namespace
