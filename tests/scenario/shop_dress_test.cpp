#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <sys/wait.h>
#include <nlohmann/json.hpp>

#include "app/game_session.h"
#include "engine/render/render_assets.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/level/cream_machine.h"
#include "game/level/gate.h"
#include "game/shop/shop_manager.h"
#include "game/stack/base_collectable.h"
#include "game/state/game_manager.h"
#include "game/state/settings_keys.h"
#include "game/ui/end_level_panel.h"
#include "game/ui/new_shop_item_popup.h"
#include "game/ui/shop_item_prefab.h"
#include "game/ui/shop_popup.h"
#include "game/ui/ui_manager.h"
#include "support/finger.h"
#include "support/level_drags.h"
#include "support/temp_folder.h"
#include "support/test_level_options.h"

// What the player picks in the shop dresses the level: claimed on a shop card it re-dresses the
// level on screen at once; claimed in the new item popup at a level's end it dresses the next
// level; either way a second game started on the same data folder wears it.
namespace {

using game::ShopItemType;
using game::VersionName;
using testing_support::Finger;
using testing_support::NamedButton;

// The shown card of the catalogue's item of that kind and version.
const engine::Button* CardOf(ShopItemType type, VersionName version) {
    const auto* popup = engine::World::Current().FindObjectOfType<game::ShopPopup>();
    for (const game::ShopItemPrefab* card :
         popup != nullptr ? popup->GetComponentsInChildren<game::ShopItemPrefab>()
                          : std::vector<game::ShopItemPrefab*>{}) {
        if (card->Item()->type == type && card->Item()->version == version) {
            return card->GetComponent<engine::Button>();
        }
    }
    return nullptr;
}

// What the level on screen wears.
struct Dressed {
    std::vector<VersionName> cakeVersions;
    std::vector<std::string> cakeTextures;
    std::vector<std::string> gateSigns;
    engine::Color spray{0.0f};
};

Dressed LookAtLevel() {
    Dressed seen;
    const engine::World& world = engine::World::Current();
    for (engine::GameObject* root : world.RootObjects()) {
        for (game::BaseCollectable* cake : root->GetComponentsInChildren<game::BaseCollectable>()) {
            seen.cakeVersions.push_back(cake->CurrentVersion() != nullptr
                                            ? cake->CurrentVersion()->versionName
                                            : static_cast<VersionName>(-1));
            seen.cakeTextures.push_back(cake->cakeMesh->material()->mainTexture);
        }
        for (const game::Gate* gate : root->GetComponentsInChildren<game::Gate>()) {
            seen.gateSigns.push_back(gate->gateSprite->sprite);
        }
        if (const game::CreamMachine* machine =
                root->GetComponentInChildren<game::CreamMachine>()) {
            seen.spray = world.Service<engine::RenderAssets>()
                             ->FindMaterial(machine->creamParticleMaterial.path)
                             ->color;
        }
    }
    return seen;
}

void ExpectDressedIn(const Dressed& seen, VersionName recipe, const std::string& texture,
                     const std::string& sign) {
    ASSERT_FALSE(seen.cakeVersions.empty());
    ASSERT_FALSE(seen.gateSigns.empty());
    for (std::size_t i = 0; i < seen.cakeVersions.size(); ++i) {
        EXPECT_EQ(seen.cakeVersions[i], recipe) << "cake " << i;
        EXPECT_EQ(seen.cakeTextures[i], texture) << "cake " << i;
    }
    for (const std::string& shown : seen.gateSigns) {
        EXPECT_EQ(shown, sign);
    }
}

// A second game on the same data folder: a few headless frames of the level, dumped.
nlohmann::json DumpOfASecondGame(const app::Options& first,
                                 const testing_support::TempFolder& folder) {
    const std::string dump = folder.File("second.json");
    const std::string command = "'" CAKERUN_EXE
                                "' --headless --frames 3 --level Scenes/TestLevel --data-dir '" +
                                first.dataDir + "' --dump '" + dump + "' > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    std::ifstream in(dump);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

// Every value of `field` of the components of type `component` in the dump, in object order.
std::vector<std::string> Values(const nlohmann::json& dump, const std::string& component,
                                const std::string& field) {
    std::vector<std::string> values;
    for (const nlohmann::json& object : dump.value("objects", nlohmann::json::array())) {
        for (const nlohmann::json& c : object.value("components", nlohmann::json::array())) {
            if (c.value("type", "") == component) {
                values.push_back(c["fields"].value(field, ""));
            }
        }
    }
    return values;
}

TEST(ShopDress, ItemsClaimedOnShopCardsReDressTheLevelAtOnceAndTheNextGameKeepsThem) {
    testing_support::TempFolder folder;
    app::Options options = testing_support::TestLevelRun(folder, "");
    options.tapStart = false;
    {
        // Reached by level, not yet claimed: the second and third recipes, the second cake
        // texture and cream colour.
        auto store = testing_support::OpenRunSettings(options);
        for (const char* name : {"Recipe2", "Recipe4", "Cake3", "CreamColor5"}) {
            store->SetInt(std::string(name) + game::SettingsKeys::ItemUnlockedSuffix, 1);
        }
    }
    engine::Result<std::unique_ptr<app::GameSession>> opened = app::GameSession::Open(options);
    ASSERT_TRUE(opened) << opened.error();
    std::unique_ptr<app::GameSession> session = std::move(*opened);
    Finger finger(*session);
    finger.TapAfter(
        5, [] { return game::GameManager::instance->shopButton->GetComponent<engine::Button>(); });
    finger.TapAfter(3, [] { return CardOf(ShopItemType::Cake, VersionName::Version2); });
    finger.TapAfter(3, [] { return NamedButton("CreamTabButton"); });
    finger.TapAfter(3, [] { return CardOf(ShopItemType::CreamColor, VersionName::Version2); });
    finger.TapAfter(3, [] { return NamedButton("RecipeTabButton"); });
    finger.TapAfter(3, [] { return CardOf(ShopItemType::Recipe, VersionName::Version3); });
    finger.TapAfter(3, [] { return CardOf(ShopItemType::Recipe, VersionName::Version2); });
    // Owned now: selecting it again takes no advert.
    finger.TapAfter(3, [] { return CardOf(ShopItemType::Recipe, VersionName::Version3); });
    finger.TapAfter(3, [] { return NamedButton("CloseButton"); });
    finger.Play(3);

    EXPECT_EQ(engine::World::Current().FindObjectOfType<game::ShopPopup>(), nullptr);
    const game::ShopManager& shop = *game::ShopManager::instance;
    for (const ShopItemType type :
         {ShopItemType::Cake, ShopItemType::Recipe, ShopItemType::CreamColor}) {
        EXPECT_TRUE(shop.SelectedItem(type)->IsActive());
    }
    EXPECT_EQ(game::ShopManager::SelectedRecipeVersion(), VersionName::Version3);
    const Dressed seen = LookAtLevel();
    ExpectDressedIn(seen, VersionName::Version3, "Textures/Cakes/Chocolate",
                    "Textures/Icons/Recipe/Version3");
    EXPECT_EQ(seen.spray, shop.SelectedCreamColorItem()->color);
    EXPECT_NE(seen.spray, shop.shopItems[3].color);
    bool written = false;
    session->Finish(written);
    session.reset();

    const nlohmann::json dump = DumpOfASecondGame(options, folder);
    ASSERT_FALSE(dump.is_discarded());
    const std::vector<std::string> versions = Values(dump, "Version", "versionName");
    ASSERT_FALSE(versions.empty());
    for (const std::string& version : versions) {
        EXPECT_EQ(version, "Version3");
    }
    const std::vector<std::string> signs = Values(dump, "SpriteRenderer", "sprite");
    EXPECT_NE(std::find(signs.begin(), signs.end(), "Textures/Icons/Recipe/Version3"), signs.end());
}

// Finishing level 2 unlocks the second recipe and offers it over the end-level panel. Claimed
// there it is selected for the next level, which every cake and sign of that level wears;
// declined, it waits unclaimed and the next level's shop hint says so.
class NewItemOffer : public ::testing::TestWithParam<bool> {};

TEST_P(NewItemOffer, ClaimedItDressesTheNextLevelDeclinedItWaitsInTheShop) {
    const bool claim = GetParam();
    testing_support::TempFolder folder;
    const app::Options options =
        testing_support::ShortLevelRun(folder, testing_support::Collecting);
    testing_support::OpenRunSettings(options)->SetInt(game::SettingsKeys::CurrentLevelNumber, 2);
    engine::Result<std::unique_ptr<app::GameSession>> opened = app::GameSession::Open(options);
    ASSERT_TRUE(opened) << opened.error();
    std::unique_ptr<app::GameSession> session = std::move(*opened);
    Finger finger(*session);
    finger.Play(2300);
    ASSERT_NE(engine::World::Current().FindObjectOfType<game::NewShopItemPopup>(), nullptr);
    const game::ShopItem* offered = game::ShopManager::instance->newShopItem;
    ASSERT_NE(offered, nullptr);
    EXPECT_EQ(offered->Name(), "Recipe2");
    // The decline shows 3 s after the popup, which opened with the panel some 2 s ago.
    finger.TapAfter(claim ? 1 : 90, [claim] {
        const auto* popup = engine::World::Current().FindObjectOfType<game::NewShopItemPopup>();
        return claim ? popup->getButton.Get() : popup->loseButton.Get();
    });
    finger.Play(2);
    EXPECT_EQ(engine::World::Current().FindObjectOfType<game::NewShopItemPopup>(), nullptr);
    EXPECT_TRUE(offered->IsUnlocked());
    EXPECT_EQ(offered->IsActive(), claim);
    const VersionName next = claim ? VersionName::Version2 : VersionName::Version1;
    EXPECT_EQ(game::ShopManager::SelectedRecipeVersion(), next);
    // The level on screen keeps its look until the next one.
    EXPECT_EQ(LookAtLevel().cakeVersions.front(), VersionName::Version1);
    finger.TapAfter(claim ? 240 : 150, [] {
        return engine::World::Current()
            .FindObjectOfType<game::EndLevelPanel>()
            ->nextLevelButton.Get();
    });
    finger.Play(3);
    ExpectDressedIn(LookAtLevel(), next, "Textures/Sponge",
                    claim ? "Textures/Icons/Recipe/Version2" : "Textures/Icons/Recipe/Version1");
    EXPECT_EQ(game::UIManager::instance->shopHint->gameObject()->activeSelf(), !claim);
}

INSTANTIATE_TEST_SUITE_P(Choice, NewItemOffer, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Claimed" : "Declined"; });

}  // namespace
