/*
 * Checks the JSON that DumpScene writes for a running scene: which objects it lists and in what
 * order, how each one's placement is written, and how component fields and references come out.
 * Before each test the fixture puts the test content in use and loads the scene with build index
 * 1; a test may then change that live scene before dumping it. Entry picks one object out of the
 * dump by its path and ComponentOf picks one of its components by type. Both return pointers into
 * the dump, so the dump has to outlive them.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include "support/result_helpers.h"

#include "content_test_support.h"
#include "engine/assets/asset_database.h"
#include "engine/assets/content_scene_source.h"
#include "engine/assets/scene_dump.h"
#include "support/engine_fixture.h"

namespace engine::assets_test {
namespace {

// The shape is checked first, because the loop indexes three elements. The fatal check returns
// only from this helper, so the calling test goes on to its next line.
void ExpectVector(const nlohmann::json& actual, const Vector3& expected) {
    ASSERT_TRUE(actual.is_array() && actual.size() == 3) << actual.dump();
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(actual[i].get<double>(), expected[static_cast<int>(i)], 1e-4) << actual.dump();
    }
}

// Returns null when no object has this path, which the tests also use to show that an object is
// absent. The dump is const, so "objects" has to be there: nlohmann's const operator[] cannot add
// a missing key.
const nlohmann::json* Entry(const nlohmann::json& dump, const std::string& path) {
    for (const nlohmann::json& object : dump["objects"]) {
        if (object["path"] == path) {
            return &object;
        }
    }
    return nullptr;
}

const nlohmann::json* ComponentOf(const nlohmann::json& entry, const std::string& type) {
    for (const nlohmann::json& component : entry["components"]) {
        if (component["type"] == type) {
            return &component;
        }
    }
    return nullptr;
}

class SceneDumpTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        ASSERT_NE(UseTestContent(engine()), nullptr);
        std::string error;
        ASSERT_TRUE(testing_support::Succeeded(engine().LoadSceneNow(1), error)) << error;
        // The name makes the dump write "Collectable" for objects on layer 6, while layer 9 stays
        // unnamed here for the opposite case.
        engine().tags.SetLayerName(6, "Collectable");
    }
};

TEST_F(SceneDumpTest, ListsEveryLiveObjectDepthFirstWithTheScene) {
    // No frame runs between this and the dump, so the destroyed object has to be left out at once.
    engine().Destroy(engine().FindByName("Quiet"));

    const nlohmann::json dump = DumpScene(engine());

    EXPECT_EQ(dump["scene"], (nlohmann::json{{"name", "Level"}, {"buildIndex", 1}}));
    std::vector<std::string> paths;
    for (const nlohmann::json& object : dump["objects"]) {
        paths.push_back(object["path"].get<std::string>());
    }
    // Each child comes right after its parent and before the next root. The two objects named
    // "Frame" are told apart only by the parent in their paths.
    EXPECT_EQ(paths, (std::vector<std::string>{"Runner", "Runner/hand", "SellGate",
                                               "SellGate/Frame", "Gate", "Gate/Frame", "Hidden"}));
}

TEST_F(SceneDumpTest, WritesThePlacementOfEachObject) {
    const nlohmann::json dump = DumpScene(engine());
    const nlohmann::json* hand = Entry(dump, "Runner/hand");
    ASSERT_NE(hand, nullptr);

    EXPECT_EQ((*hand)["name"], "hand");
    EXPECT_EQ((*hand)["tag"], "Untagged");
    EXPECT_EQ((*hand)["layer"], "Collectable");
    EXPECT_EQ((*hand)["parent"], "Runner");
    EXPECT_EQ((*hand)["siblingIndex"], 0);
    EXPECT_EQ((*hand)["active"], true);
    // World and local values are separate: the 5 on z comes from the parent, as the local position
    // has 0 there.
    ExpectVector((*hand)["position"], {0, 1, 5});
    ExpectVector((*hand)["localPosition"], {0, 1, 0});
    ExpectVector((*hand)["eulerAngles"], {0, 90, 0});
    ExpectVector((*hand)["localEulerAngles"], {0, 90, 0});
    ExpectVector((*hand)["localScale"], {2, 2, 2});

    const nlohmann::json* hidden = Entry(dump, "Hidden");
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ((*hidden)["active"], false);
    EXPECT_EQ((*hidden)["activeInHierarchy"], false);
    // A root has no parent path, so JSON null is written.
    EXPECT_EQ((*hidden)["parent"], nullptr);
    // Roots count as siblings of one another: Runner, SellGate and Gate take 0 to 2, which leaves
    // 3 for Hidden.
    EXPECT_EQ((*hidden)["siblingIndex"], 3);
    // A layer without a name is written as its number.
    EXPECT_EQ((*Entry(dump, "SellGate"))["layer"], 9);
}

TEST_F(SceneDumpTest, WritesTheRegisteredFieldsAsContentSpellsThem) {
    // One component of the object is switched off so that the test can tell the flag is written
    // per component: the collider beside it must still say true.
    engine().FindByName("hand")->GetComponent<AssetMarker>()->SetEnabled(false);

    const nlohmann::json dump = DumpScene(engine());
    const nlohmann::json* runner = Entry(dump, "Runner");
    const nlohmann::json* hand = Entry(dump, "Runner/hand");
    ASSERT_NE(runner, nullptr);
    ASSERT_NE(hand, nullptr);

    // The placement above stands for the transform.
    EXPECT_EQ(ComponentOf(*hand, "Transform"), nullptr);
    ASSERT_EQ((*hand)["components"].size(), 2u);
    const nlohmann::json* box = ComponentOf(*hand, "BoxCollider");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ((*box)["enabled"], true);
    // The whole object is compared, so an extra field fails the test just as a missing or wrong
    // one does.
    EXPECT_EQ((*box)["fields"], (nlohmann::json{{"isTrigger", true},
                                                {"continuous", false},
                                                {"center", {0.0, 0.0, 0.0}},
                                                {"size", {2.0, 2.0, 1.0}}}));
    const nlohmann::json* marker = ComponentOf(*hand, "AssetMarker");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ((*marker)["enabled"], false);
    EXPECT_EQ((*marker)["fields"], (nlohmann::json{{"value", 3}}));

    const nlohmann::json* probe = ComponentOf(*runner, "AssetProbe");
    ASSERT_NE(probe, nullptr);
    const nlohmann::json& fields = (*probe)["fields"];
    // The count comes from the registration, so a field added to AssetProbe must also appear in
    // the dump.
    EXPECT_EQ(fields.size(), TypeOf<AssetProbe>().fields.size());
    EXPECT_EQ(fields["speed"], 20.0);
    EXPECT_EQ(fields["side"], "Right");
    // Both references are written as the path of the object they lead to.
    EXPECT_EQ(fields["target"], "Runner/hand");
    EXPECT_EQ(fields["box"], "Runner/hand");
    // An empty slot in a list is written as null and keeps its place, so the positions of the
    // others do not shift.
    EXPECT_EQ(fields["targets"], (nlohmann::json{"Runner/hand", "SellGate", nullptr}));
    EXPECT_EQ(fields["spawn"], "Props/Pickup");
    EXPECT_EQ(fields["tint"], (nlohmann::json{1.0, 1.0, 1.0, 1.0}));
    EXPECT_EQ(fields["label"], "");
}

TEST_F(SceneDumpTest, AReferenceToADestroyedObjectIsWrittenAsNull) {
    engine().Destroy(engine().FindByName("hand"));
    // A frame runs after the destroy, so the dump sees the scene as later frames find it, with the
    // fields still referring to the lost object.
    Tick();

    const nlohmann::json dump = DumpScene(engine());

    EXPECT_EQ(Entry(dump, "Runner/hand"), nullptr);
    const nlohmann::json& fields = (*ComponentOf(*Entry(dump, "Runner"), "AssetProbe"))["fields"];
    EXPECT_EQ(fields["target"], nullptr);
    // The list keeps its three slots: the first turns to null where it stands, beside the last,
    // which was null already.
    EXPECT_EQ(fields["targets"], (nlohmann::json{nullptr, "SellGate", nullptr}));
}

}  // namespace
}  // namespace engine::assets_test
