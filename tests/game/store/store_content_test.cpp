/*
 * Writes a small store scene as JSON into a temporary folder, builds it and checks the error text
 * that comes back. A test supplies only the coin and advert item lists, and Build wraps them in a
 * fixed set of objects, so a failure can be traced to the items. One test expects no error from a
 * sound chain; the parameterized one runs through the faulty lists.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/game_components.h"
#include "support/game_fixture.h"
#include "support/temp_folder.h"
#include "support/template_build.h"

// Decor the store could never show or offer (no object, nothing to stand on, no picture, a
// negative price, a chain of items standing on each other round in a loop) stops the content
// load with one line naming the file and the item.
namespace {

// moneyObject and adObject are the raw JSON between the brackets of each list, with an empty
// string for an empty list. message is a fragment that the error must contain, not its full text.
struct BadStore {
    const char* name;
    const char* moneyObject;
    const char* adObject;
    const char* message;
};

void PrintTo(const BadStore& bad, std::ostream* os) {
    *os << bad.name;
}

class StoreContentTest : public testing_support::GameTest,
                         public ::testing::WithParamInterface<BadStore> {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        game::RegisterGameComponents();
        folder_.Write("project.json", R"({"tags": [], "layers": {}, "scenes": []})");
        folder_.Write("Icon.json", R"({"kind": "solid", "size": 4, "color": "#ffffff"})");
    }

    // The error of building a store whose lists are these, empty when it builds.
    std::string Build(const std::string& moneyObject, const std::string& adObject) {
        // Items refer to these children by id, while the errors use the name, so the id table
        // turns up as Table in the expected messages. The lists are spliced in as text, so a list
        // of several items brings its own commas.
        folder_.Write("Store.json", R"({"object": {"name": "Store", "children": [
            {"id": "floor", "name": "Floor"}, {"id": "table", "name": "Table"},
            {"id": "chair", "name": "Chair"}, {"id": "vase", "name": "Vase"},
            {"name": "StoreManager", "components": {"StoreManager": {
                "moneyObject": [)" + moneyObject +
                                        R"(], "adObject": [)" + adObject + "]}}}]}}");
        // SetUp must have written the project and the Icon picture by now, because this build
        // reads the same folder.
        return testing_support::TemplateBuildError(engine(), folder_.Path(), "Store");
    }

    testing_support::TempFolder folder_;
};

// The chain crosses both lists: the advert's vase stands on the chair, the chair on the table and
// the table on the floor. The chair also shows that a price of 0 is accepted. This test runs
// without a parameter although its fixture has one, so it must not call GetParam().
TEST_F(StoreContentTest, ChainsDownToTheRoomLoad) {
    EXPECT_EQ(
        Build(R"({"prefab": "table", "sprite": "Icon", "price": 100, "parentPrefab": "floor"},
                    {"prefab": "chair", "sprite": "Icon", "price": 0, "parentPrefab": "table"})",
              R"({"prefab": "vase", "sprite": "Icon", "price": 50, "parentPrefab": "chair"})"),
        "");
}

TEST_P(StoreContentTest, StopsTheLoadNamingTheItem) {
    const BadStore& bad = GetParam();
    const std::string error = Build(bad.moneyObject, bad.adObject);
    EXPECT_NE(error.find(bad.message), std::string::npos) << error;
    EXPECT_NE(error.find("Store.json"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// Item numbers count from 0 within their own list, and NegativePrice puts its fault in the second
// item to prove the number moves. NoPrefab expects no name, as the name comes from the prefab. In
// LoopAcrossTheLists the table stands on the chair and the chair, from the advert list, on the
// table, so the loop shows only when both lists are followed together.
INSTANTIATE_TEST_SUITE_P(
    Faults, StoreContentTest,
    ::testing::Values(
        BadStore{"NoPrefab", R"({"sprite": "Icon", "price": 1, "parentPrefab": "floor"})", "",
                 "moneyObject item 0 has no prefab"},
        BadStore{"NoParent", "", R"({"prefab": "table", "sprite": "Icon", "price": 1})",
                 "adObject item 0 (Table) has no parentPrefab"},
        BadStore{"NoSprite", R"({"prefab": "table", "price": 1, "parentPrefab": "floor"})", "",
                 "moneyObject item 0 (Table) has no sprite"},
        BadStore{"MissingSprite",
                 R"({"prefab": "table", "sprite": "Nowhere", "price": 1, "parentPrefab": "floor"})",
                 "", "item 0 is a store item whose sprite is"},
        BadStore{"NegativePrice",
                 R"({"prefab": "table", "sprite": "Icon", "price": 1, "parentPrefab": "floor"},
                    {"prefab": "chair", "sprite": "Icon", "price": -5, "parentPrefab": "table"})",
                 "", "moneyObject item 1 (Chair) costs -5"},
        BadStore{"OnItself",
                 R"({"prefab": "table", "sprite": "Icon", "price": 1, "parentPrefab": "table"})",
                 "", "moneyObject item 0 (Table) stands on itself"},
        BadStore{"LoopAcrossTheLists",
                 R"({"prefab": "vase", "sprite": "Icon", "price": 1, "parentPrefab": "floor"},
                    {"prefab": "table", "sprite": "Icon", "price": 1, "parentPrefab": "chair"})",
                 R"({"prefab": "chair", "sprite": "Icon", "price": 1, "parentPrefab": "table"})",
                 "moneyObject item 1 (Table) stands on a chain of items that loops"}),
    [](const ::testing::TestParamInfo<BadStore>& info) { return std::string(info.param.name); });

}  // namespace
