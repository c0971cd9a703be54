/*
 * Writes a small content folder to disk, builds its shop template and examines the error text that
 * comes back. SetUp lays down the files that a correct item refers to, and Build wraps a JSON
 * fragment of items into Shop.json. Most faulty fragments are placed after the four first
 * versions, which take indices 0 to 3, so their own first item is reported as item 4. One whole
 * catalogue must give an empty error, and each faulty one must give its own message on a single
 * line.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/game_components.h"
#include "support/game_fixture.h"
#include "support/temp_folder.h"
#include "support/template_build.h"

// A catalogue with a fault a player could never report (an item twice, one that never unlocks,
// a missing icon or model) stops the content load with one line naming the file and the item.
namespace {

// One faulty catalogue. The items are a JSON fragment without the surrounding brackets and without
// a leading comma, because the test adds both.
struct BadCatalogue {
    const char* name;
    // Items after the four granted at start.
    const char* items;
    // A piece of the expected error, searched for inside the whole text, so the wording around it
    // may differ.
    const char* message;
    // The items stand alone, without the four granted at start before them.
    bool alone = false;
};

// The fragment ends without a comma, so whatever is appended has to bring one. Its entries have no
// unlock level and refer to the Icon and Model files written in SetUp.
constexpr const char* FirstVersions = R"(
    {"type": "Cake", "version": "Version1", "image": "Icon", "texture": "Icon"},
    {"type": "Recipe", "version": "Version1", "image": "Icon", "prefab": "Model"},
    {"type": "Pot", "version": "Version1", "image": "Icon", "prefab": "Model"},
    {"type": "CreamColor", "version": "Version1", "image": "Icon"})";

// Serves one plain test as well as the parameterised ones. The plain test must not call GetParam,
// since a parameter exists just for the instantiated cases.
class CatalogueContentTest : public testing_support::GameTest,
                             public ::testing::WithParamInterface<BadCatalogue> {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // The templates name components such as ShopManager and GetMeshRenderer, so these are
        // registered before a template is built.
        game::RegisterGameComponents();
        folder_.Write("project.json", R"({"tags": [], "layers": {}, "scenes": []})");
        folder_.Write("Icon.json", R"({"kind": "solid", "size": 4, "color": "#ffffff"})");
        folder_.Write("Model.json", R"({"object": {"name": "Model"}})");
        // The preview refers to itself by its id "p": the object that holds GetMeshRenderer also
        // holds the MeshRenderer it points at.
        folder_.Write("Shop/Preview.json", R"({"object": {"id": "p", "name": "Preview",
            "components": {"MeshRenderer": {"mesh": "Box"}, "GetMeshRenderer": {"meshRenderer": "p"}}}})");
        // Recipes up to Version3 get a cake template here. The case with Version9 depends on there
        // being none for it, so adding that file would make the case stop testing anything.
        for (const char* version : {"Version1", "Version2", "Version3"}) {
            folder_.Write(std::string("Versions/Recepie/") + version + ".json",
                          std::string(R"({"object": {"name": ")") + version + R"("}})");
        }
    }

    // The error of building a shop holding these items, empty when it builds.
    std::string Build(const std::string& items) {
        // The closing text ends the item list first and then four objects: ShopManager,
        // components, object and the root.
        folder_.Write("Shop.json", R"({"object": {"name": "Shop", "components": {"ShopManager": {
            "cakeUIPrefab": "Shop/Preview", "creamUIPrefab": "Shop/Preview",
            "shopItems": [)" + items + "]}}}}");
        return testing_support::TemplateBuildError(engine(), folder_.Path(), "Shop");
    }

    testing_support::TempFolder folder_;
};

TEST_F(CatalogueContentTest, AWholeCatalogueLoads) {
    // The appended items unlock at levels 2, 3 and 4, a rising order without repeats, and the
    // recipes stay within the versions that have a cake template. The raw string starts with the
    // comma that the first fragment lacks.
    EXPECT_EQ(Build(std::string(FirstVersions) + R"(,
        {"type": "Recipe", "version": "Version2", "activeInLevel": 2, "image": "Icon",
         "prefab": "Model"},
        {"type": "CreamColor", "version": "Version2", "activeInLevel": 3, "image": "Icon"},
        {"type": "Recipe", "version": "Version3", "activeInLevel": 4, "image": "Icon",
         "prefab": "Model"})"),
              "");
}

TEST_P(CatalogueContentTest, StopsTheLoadNamingTheItem) {
    const BadCatalogue& bad = GetParam();
    // A case that stands alone replaces the first four items instead of following them. That is
    // how a missing first version can be tested at all.
    const std::string error =
        Build(bad.alone ? std::string(bad.items) : std::string(FirstVersions) + "," + bad.items);
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
    EXPECT_NE(error.find("Shop.json"), std::string::npos) << error;
    // No line break may appear anywhere in the error, not even at its end.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// Indices count from 0 over the joined list. In RepeatedItem the two recipes become items 4 and 5,
// so item 5 repeats item 4; in UnlockOutOfOrder item 5 unlocks at level 4 although item 4 waits
// until 6. Most of the other cases leave one added item at index 4 with a single thing wrong, so a
// message about something else points to a changed order of checks. NoFirstPot passes true to
// stand alone, with three first versions and no pot.
INSTANTIATE_TEST_SUITE_P(
    Faults, CatalogueContentTest,
    ::testing::Values(
        BadCatalogue{"RepeatedItem",
                     R"({"type": "Recipe", "version": "Version2", "activeInLevel": 2,
                         "image": "Icon", "prefab": "Model"},
                        {"type": "Recipe", "version": "Version2", "activeInLevel": 4,
                         "image": "Icon", "prefab": "Model"})",
                     "item 5 (Recipe Version2) repeats item 4 (Recipe Version2)"},
        BadCatalogue{"UnlockOutOfOrder",
                     R"({"type": "Recipe", "version": "Version2", "activeInLevel": 6,
                         "image": "Icon", "prefab": "Model"},
                        {"type": "Recipe", "version": "Version3", "activeInLevel": 4,
                         "image": "Icon", "prefab": "Model"})",
                     "item 5 (Recipe Version3) unlocks at level 4, before item 4 (Recipe "
                     "Version2)"},
        BadCatalogue{"TwoItemsOneLevel",
                     R"({"type": "Recipe", "version": "Version2", "activeInLevel": 6,
                         "image": "Icon", "prefab": "Model"},
                        {"type": "Pot", "version": "Version2", "activeInLevel": 6,
                         "image": "Icon", "prefab": "Model"})",
                     "only the first of them would ever unlock"},
        BadCatalogue{"NeverUnlocks",
                     R"({"type": "Pot", "version": "Version2", "activeInLevel": 0,
                         "image": "Icon", "prefab": "Model"})",
                     "item 4 (Pot Version2) unlocks at level 0"},
        BadCatalogue{"MissingIconFile",
                     R"({"type": "CreamColor", "version": "Version2", "activeInLevel": 3,
                         "image": "Icons/Nowhere"})",
                     "item 4 is a shop item whose image is a picture that loads"},
        BadCatalogue{"NoIcon",
                     R"({"type": "CreamColor", "version": "Version2", "activeInLevel": 3})",
                     "item 4 (CreamColor Version2) has no image"},
        BadCatalogue{"NoModel",
                     R"({"type": "Pot", "version": "Version2", "activeInLevel": 3,
                         "image": "Icon"})",
                     "item 4 (Pot Version2) has no prefab"},
        BadCatalogue{"MissingModelTemplate",
                     R"({"type": "Pot", "version": "Version2", "activeInLevel": 3,
                         "image": "Icon", "prefab": "Shop/Nowhere"})",
                     "item 4 is a shop item whose prefab is"},
        BadCatalogue{"RecipeWithoutCakeVersion",
                     R"({"type": "Recipe", "version": "Version9", "activeInLevel": 3,
                         "image": "Icon", "prefab": "Model"})",
                     "item 4 (Recipe Version9): the cakes it dresses need"},
        BadCatalogue{"NoFirstPot",
                     R"({"type": "Cake", "version": "Version1", "image": "Icon", "texture": "Icon"},
                         {"type": "Recipe", "version": "Version1", "image": "Icon", "prefab": "Model"},
                         {"type": "CreamColor", "version": "Version1", "image": "Icon"})",
                     "no Pot item of Version1", true},
        BadCatalogue{"UnknownKey",
                     R"({"type": "Pot", "version": "Version2", "activeInLevel": 3,
                         "image": "Icon", "prefab": "Model", "colour": [1, 0, 0, 1]})",
                     "a shop item without the key \"colour\""}),
    [](const ::testing::TestParamInfo<BadCatalogue>& info) {
        // GoogleTest accepts just letters, digits and underscores in these names and needs them to
        // be unique, so a new case must keep to that.
        return std::string(info.param.name);
    });

}  // namespace
