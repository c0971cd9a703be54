#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/result_helpers.h"

#include "content_test_support.h"
#include "engine/assets/asset_database.h"
#include "engine/assets/content_scene_source.h"
#include "engine/core/object.h"
#include "engine/math/rotation.h"
#include "engine/physics/collider.h"
#include "engine/reflect/assets.h"
#include "support/engine_fixture.h"
#include "support/math_assertions.h"

namespace engine::assets_test {
namespace {

// As close as each axis within 1e-4 allows, and the turn within the 1.6 degrees that a
// quaternion dot product 1e-4 short of 1 allows.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    // Three axes each off by 1e-4 lie sqrt(3) * 1e-4 apart, about 1.73e-4, which 1.8e-4 just
    // covers.
    EXPECT_TRUE(testing_support::Near(actual, expected, 1.8e-4f));
}

void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected) {
    // The angle between two turns with dot product d is 2 * acos(d); for 0.9999 that is about
    // 0.0283 rad, or 1.62 degrees.
    EXPECT_TRUE(testing_support::SameRotation(actual, expected, 1.62f));
}

// Loads are checked without stopping the test, so a failed Load shows up again as a null from
// Root. Tests therefore assert the roots they go on to dereference.
class ContentBuildTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        database_ = UseTestContent(engine());
        ASSERT_NE(database_, nullptr);
    }

    // Loads at once, without a Tick, so the new scene's objects can be looked up on the next line.
    // A failure is recorded with the loader's message, but the test goes on.
    void Load(int buildIndex) {
        std::string error;
        EXPECT_TRUE(testing_support::Succeeded(engine().LoadSceneNow(buildIndex), error)) << error;
    }
    // Takes the first root with that name, in the order the engine lists them, and does not search
    // children. A missing name records a failure and gives null instead of ending the test, since
    // a helper that returns a value cannot use ASSERT.
    GameObject* Root(const std::string& name) {
        for (GameObject* root : engine().RootObjects()) {
            if (root->name == name) {
                return root;
            }
        }
        ADD_FAILURE() << "no root object " << name;
        return nullptr;
    }
    // The parent must not be null and must have a child at this index, because the result is
    // dereferenced straight away.
    static GameObject* Child(GameObject* parent, int index) {
        return parent->transform()->GetChild(index)->gameObject();
    }

    // Borrowed from UseTestContent; the fixture never deletes it.
    AssetDatabase* database_ = nullptr;
};

TEST_F(ContentBuildTest, LocalIdsResolveToTheObjectsAndComponentsOfTheSameFile) {
    Load(1);
    GameObject* runner = Root("Runner");
    GameObject* sellGate = Root("SellGate");
    ASSERT_NE(runner, nullptr);
    ASSERT_NE(sellGate, nullptr);
    GameObject* hand = Child(runner, 0);
    auto* probe = runner->GetComponent<AssetProbe>();
    ASSERT_NE(probe, nullptr);

    // References are compared by address, so an object of the same name elsewhere in the scene
    // would not pass.
    EXPECT_EQ(probe->target.Get(), hand);
    EXPECT_EQ(probe->box.Get(), hand->GetComponent<BoxCollider>());
    // "gate" names the instance, which is the template's root object.
    ASSERT_EQ(probe->targets.size(), 3u);
    EXPECT_EQ(probe->targets[0].Get(), hand);
    EXPECT_EQ(probe->targets[1].Get(), sellGate);
    // A null entry keeps its place in the list: the size stays 3 and the entries before it keep
    // their indices.
    EXPECT_EQ(probe->targets[2].Get(), nullptr);
    EXPECT_EQ(probe->speed, 20.0f);
    EXPECT_EQ(probe->side, Side::Right);
    EXPECT_EQ(probe->spawn.path, "Props/Pickup");
}

TEST_F(ContentBuildTest, ObjectsTakeTheirPlacementNameTagAndLayer) {
    Load(1);
    GameObject* runner = Root("Runner");
    ASSERT_NE(runner, nullptr);
    GameObject* hand = Child(runner, 0);

    EXPECT_EQ(runner->tag, "Player");
    EXPECT_EQ(runner->layer, 0);
    // A name defaults to the id.
    EXPECT_EQ(hand->name, "hand");
    EXPECT_EQ(hand->tag, "Untagged");
    EXPECT_EQ(hand->layer, 6);
    ExpectNear(hand->transform()->localPosition(), {0, 1, 0});
    // The local position is {0, 1, 0}, so the extra 5 on z comes from the runner. This shows that
    // the child was attached to its parent and not placed on its own.
    ExpectNear(hand->transform()->position(), {0, 1, 5});
    ExpectNear(hand->transform()->localEulerAngles(), {0, 90, 0});
    ExpectNear(hand->transform()->localScale(), {2, 2, 2});
    const auto* box = hand->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    ExpectNear(box->size(), {2, 2, 1});
    EXPECT_EQ(hand->GetComponent<AssetMarker>()->value, 3);
    // The hand and the frames of both gates take part in overlap detection once adopted.
    EXPECT_EQ(engine().physics.ColliderCount(), 3u);
}

TEST_F(ContentBuildTest, InactiveObjectsAndDisabledComponentsGetNoCreationCall) {
    Load(1);
    GameObject* hidden = Root("Hidden");
    GameObject* quiet = Root("Quiet");
    ASSERT_NE(hidden, nullptr);
    ASSERT_NE(quiet, nullptr);

    // Two different switches are covered: Hidden is an inactive object, while Quiet has a
    // component that is itself disabled.
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_EQ(hidden->GetComponent<AssetProbe>()->awakes, 0);
    EXPECT_FALSE(quiet->GetComponent<AssetProbe>()->enabled());
    // The control case: an active object with an enabled component has had exactly one creation
    // call by the time the load returns.
    EXPECT_EQ(Root("Runner")->GetComponent<AssetProbe>()->awakes, 1);

    // The creation call is put off, not lost. The first activation makes it, so the count goes
    // from 0 to 1.
    hidden->SetActive(true);
    EXPECT_EQ(hidden->GetComponent<AssetProbe>()->awakes, 1);
}

// SellGate is the instance with overrides and Gate the one without, so each pair of checks shows
// what an override changes and what it leaves alone.
TEST_F(ContentBuildTest, TemplateInstancesTakeTheirOverridesAndKeepTheirOwnIds) {
    Load(1);
    GameObject* runner = Root("Runner");
    GameObject* sellGate = Root("SellGate");
    GameObject* plainGate = Root("Gate");
    ASSERT_NE(sellGate, nullptr);
    ASSERT_NE(plainGate, nullptr);

    // The instance's placement replaces the template root's own.
    ExpectNear(sellGate->transform()->position(), {3, 0, 180});
    ExpectNear(plainGate->transform()->position(), {-3, 0, 120});
    EXPECT_EQ(sellGate->layer, 9);
    EXPECT_EQ(plainGate->layer, 0);

    auto* sold = sellGate->GetComponent<AssetProbe>();
    auto* plain = plainGate->GetComponent<AssetProbe>();
    // Template values stay where no override speaks.
    EXPECT_EQ(sold->speed, 1.0f);
    EXPECT_EQ(sold->label, "gate");
    EXPECT_EQ(sold->side, Side::Right);
    EXPECT_EQ(plain->side, Side::Left);
    // An override's ids are those of the scene; the template's are those of each instance.
    EXPECT_EQ(sold->target.Get(), runner);
    EXPECT_EQ(plain->target.Get(), Child(plainGate, 0));
    EXPECT_EQ(sold->box.Get(), Child(sellGate, 0)->GetComponent<BoxCollider>());
    EXPECT_EQ(plain->box.Get(), Child(plainGate, 0)->GetComponent<BoxCollider>());
    // Each instance resolves the template's ids against its own copy of the children. One table of
    // ids shared by both would make these two references equal.
    EXPECT_NE(sold->box.Get(), plain->box.Get());
}

// A template whose root is itself an instance: the innermost values come first, the placing
// scene's overrides last.
TEST_F(ContentBuildTest, OverridesStackFromTheInnermostTemplateOutwards) {
    Load(0);
    GameObject* big = Root("BigGate");
    ASSERT_NE(big, nullptr);
    auto* probe = big->GetComponent<AssetProbe>();

    EXPECT_EQ(probe->label, "big");
    EXPECT_EQ(probe->side, Side::Left);
    EXPECT_EQ(probe->speed, 5.0f);
    // The target is a child of this very instance, so ids still resolve inside the built tree when
    // the template's root is itself an instance.
    EXPECT_EQ(probe->target.Get(), Child(big, 0));
    ExpectNear(big->transform()->position(), {0, 0, 30});
    ExpectNear(big->transform()->localScale(), {2, 2, 2});
}

// BuildTemplate is called directly here, without Assets::Instantiate, so the tree stays staged: it
// is not live, gets no creation calls and has to be handed back with DiscardStaged.
TEST_F(ContentBuildTest, NestedTemplatesBuildIntoOneStagedTree) {
    std::string error;
    // Counted before the build, so that the check after DiscardStaged covers every object the
    // build made, nested instances included.
    const std::size_t liveBefore = Object::LiveCount();
    GameObject* row =
        testing_support::ValueOr(database_->BuildTemplate(engine(), "Props/Row"), error);
    ASSERT_NE(row, nullptr) << error;

    EXPECT_FALSE(row->IsLive());
    ASSERT_EQ(row->transform()->childCount(), 2);
    GameObject* left = Child(row, 0);
    GameObject* right = Child(row, 1);
    EXPECT_EQ(left->name, "Left");
    EXPECT_EQ(right->name, "Right");
    ExpectNear(left->transform()->localPosition(), {-2, 0, 0});
    EXPECT_EQ(left->GetComponent<AssetProbe>()->target.Get(), Child(left, 0));
    EXPECT_EQ(left->GetComponent<AssetProbe>()->label, "gate");
    EXPECT_EQ(right->GetComponent<AssetProbe>()->target.Get(), nullptr);
    EXPECT_EQ(right->GetComponent<AssetProbe>()->label, "right");
    // Still 0 although the component is fully filled in: building sets the fields, and the
    // creation call waits until the tree goes live.
    EXPECT_EQ(left->GetComponent<AssetProbe>()->awakes, 0);

    engine().DiscardStaged(row);
    EXPECT_EQ(Object::LiveCount(), liveBefore);
}

TEST_F(ContentBuildTest, TheSceneSourceBuildsScenesByBuildIndex) {
    const SceneSource& source = *engine().GetSceneSource();
    EXPECT_EQ(source.SceneCount(), 4);
    EXPECT_EQ(source.SceneName(0), "Start");
    EXPECT_EQ(source.SceneName(2), "Menu");
    EXPECT_EQ(source.SceneName(3), "Level");
    // Valid indices run from 0 to 3, so 4 is the first one past the end. Its name is empty, while
    // building it below is an error with a message.
    EXPECT_EQ(source.SceneName(4), "");

    Load(2);
    EXPECT_EQ(engine().ActiveScene().name, "Menu");
    EXPECT_EQ(engine().ActiveScene().buildIndex, 2);
    EXPECT_NE(Root("Manager"), nullptr);

    // Unlike LoadSceneNow, this only asks for the load; the Tick after it carries the load out, so
    // the checks must follow the Tick.
    engine().LoadScene(0);
    Tick();
    EXPECT_EQ(engine().ActiveScene().buildIndex, 0);
    ASSERT_EQ(engine().RootObjects().size(), 2u);
    EXPECT_EQ(Root("Title")->GetComponent<AssetProbe>()->label, "start");

    const Result<std::vector<GameObject*>> roots = engine().GetSceneSource()->Build(engine(), 4);
    EXPECT_FALSE(roots);
    EXPECT_EQ(roots.error(), "there is no scene with build index 4");
}

TEST_F(ContentBuildTest, OneSceneFileAtTwoBuildIndicesBuildsFreshObjectsEachTime) {
    Load(1);
    // Held as a Ref because the next load destroys the object. The Ref then reads as null, where a
    // raw pointer would dangle.
    Ref<GameObject> firstRunner = Root("Runner");
    Load(3);
    EXPECT_EQ(firstRunner.Get(), nullptr);
    EXPECT_EQ(engine().ActiveScene().buildIndex, 3);
    GameObject* runner = Root("Runner");
    ASSERT_NE(runner, nullptr);
    // The new runner must point at its own new hand. References kept from the first build would
    // point at destroyed objects.
    EXPECT_EQ(runner->GetComponent<AssetProbe>()->target.Get(), Child(runner, 0));
}

TEST_F(ContentBuildTest, TheProjectsTagsAndLayersAreAddedToTheEngine) {
    // Installing the content does not register its tags and layers by itself; ApplyProject does.
    // An unknown layer name gives -1.
    EXPECT_FALSE(engine().tags.HasTag("Coin"));
    EXPECT_EQ(engine().tags.NameToLayer("Sell"), -1);

    database_->ApplyProject(engine());

    EXPECT_TRUE(engine().tags.HasTag("Coin"));
    EXPECT_TRUE(engine().tags.HasTag("Player"));
    // Names the engine already had, such as Untagged and layer 5, UI, must survive beside the
    // project's own.
    EXPECT_TRUE(engine().tags.HasTag("Untagged"));
    EXPECT_EQ(engine().tags.NameToLayer("Collectable"), 6);
    EXPECT_EQ(engine().tags.NameToLayer("Sell"), 9);
    EXPECT_EQ(engine().tags.NameToLayer("UI"), 5);
}

// The parent is both moved and turned, so that a world placement mistaken for a local one gives a
// visibly different result.
class InstantiateTest : public ContentBuildTest {
  protected:
    void SetUp() override {
        ContentBuildTest::SetUp();
        // The scene is loaded before the parent is made, since a later load would destroy the
        // parent along with the old scene.
        Load(0);
        parent_ = engine().CreateGameObject("Parent");
        parent_->transform()->SetPosition({10, 0, 0});
        parent_->transform()->SetLocalEulerAngles({0, 90, 0});
    }

    GameObject* parent_ = nullptr;
};

// Game code builds from the content its world was given, and from nothing else: a database that
// is open but not the world's builds nothing at run time.
TEST_F(InstantiateTest, OnlyTheContentTheWorldWasGivenBuilds) {
    engine().Provide<ContentFolder>(nullptr);
    std::string error;
    const std::unique_ptr<AssetDatabase> other =
        testing_support::ValueOr(AssetDatabase::Open(ContentRoot), error);
    ASSERT_NE(other, nullptr) << error;
    {
        testing_support::LogCapture log;
        EXPECT_EQ(Assets::Instantiate("Props/Pickup", parent_->transform()), nullptr);
        EXPECT_TRUE(log.Contains("cannot instantiate \"Props/Pickup\": no content is open"));
    }
    engine().Provide<ContentFolder>(other.get());
    EXPECT_NE(Assets::Instantiate("Props/Pickup", parent_->transform()), nullptr);
    engine().Provide<ContentFolder>(database_);
}

TEST_F(InstantiateTest, AtAWorldPlacementUnderAParent) {
    const Quaternion turn = Rotation::Euler({0, 45, 0});
    GameObject* pickup = Assets::Instantiate("Props/Pickup", {1, 2, 3}, turn, parent_->transform());
    ASSERT_NE(pickup, nullptr);

    EXPECT_TRUE(pickup->IsLive());
    EXPECT_EQ(pickup->transform()->parent(), parent_->transform());
    // Read as a local position, {1, 2, 3} would be turned by 90 degrees and moved by 10 on x, and
    // so end up elsewhere.
    ExpectNear(pickup->transform()->position(), {1, 2, 3});
    ExpectSameRotation(pickup->transform()->rotation(), turn);
    // The template's own scale and tag are kept.
    ExpectNear(pickup->transform()->localScale(), {0.5f, 0.5f, 0.5f});
    EXPECT_EQ(pickup->tag, "Coin");
    EXPECT_EQ(pickup->transform()->childCount(), 1);
    EXPECT_EQ(pickup->GetComponent<AssetProbe>()->awakes, 1);
}

TEST_F(InstantiateTest, UnderAParentAtTheTemplatesLocalPlacement) {
    GameObject* pickup = Assets::Instantiate("Props/Pickup", parent_->transform());
    ASSERT_NE(pickup, nullptr);

    EXPECT_EQ(pickup->transform()->parent(), parent_->transform());
    ExpectNear(pickup->transform()->localPosition(), {0, 1, 0});
    // The local offset {0, 1, 0} lies on the axis of the parent's turn, so the turn leaves it
    // alone: {10, 0, 0} + {0, 1, 0} = {10, 1, 0}.
    ExpectNear(pickup->transform()->position(), {10, 1, 0});
}

TEST_F(InstantiateTest, WithoutAParentAsARootOfTheActiveScene) {
    GameObject* pickup = Assets::Instantiate("Props/Pickup", {4, 0, 0}, Quaternion(1, 0, 0, 0));
    ASSERT_NE(pickup, nullptr);

    EXPECT_EQ(pickup->transform()->parent(), nullptr);
    EXPECT_EQ(pickup->SceneHandle(), engine().ActiveScene().handle);
    ExpectNear(pickup->transform()->position(), {4, 0, 0});
    // Kept in one local vector so that begin and end below belong to the same container.
    const std::vector<GameObject*> roots = engine().RootObjects();
    EXPECT_NE(std::find(roots.begin(), roots.end(), pickup), roots.end());
}

TEST_F(InstantiateTest, ATemplateFieldBuildsThroughTheWorldsContent) {
    Load(1);
    const TemplateRef spawn = Root("Runner")->GetComponent<AssetProbe>()->spawn;
    GameObject* first = spawn.Instantiate();
    GameObject* second = spawn.Instantiate({0, 0, 9}, Quaternion(1, 0, 0, 0));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    EXPECT_NE(first, second);
    EXPECT_EQ(first->name, "Pickup");
    ExpectNear(second->transform()->position(), {0, 0, 9});
}

// The marker's order of -10 puts it ahead of the probe, whose order is left as registered. Within
// one order, calls follow the scene from parent to child: markers on B then C, probes on A then C.
// D is inactive and so does not appear.
TEST(ContentSceneOrder, CreationCallsFollowTheExecutionOrderThenTheScene) {
    RegisterTestComponents();
    ComponentRegistry::Register<AssetMarker>("AssetMarker")
        .Field("value", &AssetMarker::value)
        .Order(-10);
    TempContent content;
    content.Write("project.json", R"({"scenes": ["Scenes/Order"]})");
    content.Write("Scenes/Order.json", R"({"objects": [
        {"name": "A", "components": {"AssetProbe": {}}},
        {"name": "B", "components": {"AssetMarker": {}}, "children": [
            {"name": "C", "components": {"AssetProbe": {}, "AssetMarker": {}}}]},
        {"name": "D", "active": false, "components": {"AssetMarker": {}}}]})");
    std::string error;
    auto database = testing_support::ValueOr(AssetDatabase::Open(content.Root()), error);
    ASSERT_NE(database, nullptr) << error;
    Engine engine;
    engine.SetSceneSource(std::make_unique<ContentSceneSource>(std::move(database)));
    // The journal may still hold entries from earlier tests, and the comparison below is for the
    // whole list.
    AwakeJournal().clear();

    ASSERT_TRUE(testing_support::Succeeded(engine.LoadSceneNow(0), error)) << error;

    EXPECT_EQ(AwakeJournal(), (std::vector<std::string>{"AssetMarker:B", "AssetMarker:C",
                                                        "AssetProbe:A", "AssetProbe:C"}));
    // The registry outlives this test, so the marker's changed order is undone by registering the
    // standard set again.
    RegisterTestComponents();
}

TEST(ContentSwitches, AnInactiveInstanceAndADisabledVolumeStayOutOfTheGame) {
    RegisterTestComponents();
    TempContent content;
    content.Write("project.json", R"({"scenes": ["Scenes/Switches"]})");
    content.Write("Props/Gate.json",
                  R"({"object": {"name": "Gate", "components": {"AssetProbe": {}}, "children": [
                       {"name": "Frame", "components": {"BoxCollider": {}}}]}})");
    content.Write("Scenes/Switches.json", R"({"objects": [
        {"template": "Props/Gate", "active": false},
        {"name": "Wall", "components": {"BoxCollider": {"enabled": false, "isTrigger": true}}}]})");
    std::string error;
    auto database = testing_support::ValueOr(AssetDatabase::Open(content.Root()), error);
    ASSERT_NE(database, nullptr) << error;
    Engine engine;
    engine.SetSceneSource(std::make_unique<ContentSceneSource>(std::move(database)));

    ASSERT_TRUE(testing_support::Succeeded(engine.LoadSceneNow(0), error)) << error;

    GameObject* gate = engine.RootObjects()[0];
    EXPECT_FALSE(gate->activeSelf());
    EXPECT_FALSE(gate->transform()->GetChild(0)->gameObject()->activeInHierarchy());
    EXPECT_EQ(gate->GetComponent<AssetProbe>()->awakes, 0);
    EXPECT_FALSE(engine.FindByName("Wall")->GetComponent<BoxCollider>()->enabled());
    // Neither box counts yet: the frame sits under an inactive gate, and the wall's own collider
    // is disabled.
    EXPECT_EQ(engine.physics.ColliderCount(), 0u);

    gate->SetActive(true);
    // Only the frame joins in. The wall's collider depends on its own switch, so the count is 1
    // and not 2.
    EXPECT_EQ(engine.physics.ColliderCount(), 1u);
}

// Two levels share one rig: its objects become roots of each scene, in the place of the include,
// with its ids its own, and the same id may name an object of the scene too.
TEST(ContentInclude, AnIncludedFilesObjectsAreRootsOfTheSceneInTheirPlace) {
    RegisterTestComponents();
    TempContent content;
    content.Write("project.json", R"({"scenes": ["Scenes/One", "Scenes/Two"]})");
    content.Write("Levels/Rig.json", R"({"objects": [
        {"id": "runner", "name": "Runner", "components": {"AssetProbe": {"target": "runner"}}},
        {"name": "Camera", "components": {"AssetProbe": {"target": "runner"}}}]})");
    content.Write("Scenes/One.json", R"({"objects": [
        {"name": "First"}, {"include": "Levels/Rig"},
        {"id": "runner", "name": "Track", "components": {"AssetProbe": {"target": "runner"}}}]})");
    content.Write("Scenes/Two.json", R"({"objects": [{"include": "Levels/Rig"}]})");
    std::string error;
    auto database = testing_support::ValueOr(AssetDatabase::Open(content.Root()), error);
    ASSERT_NE(database, nullptr) << error;
    EXPECT_TRUE(
        testing_support::Succeeded(database->ValidateAll(*std::make_unique<Engine>()), error))
        << error;
    Engine engine;
    engine.SetSceneSource(std::make_unique<ContentSceneSource>(std::move(database)));

    ASSERT_TRUE(testing_support::Succeeded(engine.LoadSceneNow(0), error)) << error;
    std::vector<std::string> names;
    for (GameObject* root : engine.RootObjects()) {
        names.push_back(root->name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"First", "Runner", "Camera", "Track"}));
    GameObject* runner = engine.FindByName("Runner");
    EXPECT_EQ(engine.FindByName("Camera")->GetComponent<AssetProbe>()->target.Get(), runner);
    GameObject* track = engine.FindByName("Track");
    EXPECT_EQ(track->GetComponent<AssetProbe>()->target.Get(), track);

    ASSERT_TRUE(testing_support::Succeeded(engine.LoadSceneNow(1), error)) << error;
    EXPECT_EQ(engine.RootObjects().size(), 2u);
}

TEST(AssetDatabaseValidate, TheTestContentLoadsWhole) {
    RegisterTestComponents();
    Engine engine;
    std::string error;
    auto database = testing_support::ValueOr(AssetDatabase::Open(ContentRoot), error);
    ASSERT_NE(database, nullptr) << error;
    // An empty error text stands for success here; comparing the text makes a failure print the
    // message itself.
    EXPECT_EQ(database->ValidateAll(engine).error(), "");
    EXPECT_TRUE(engine.RootObjects().empty());
}

}  // namespace
}  // namespace engine::assets_test
