/*
 * Builds the game's real stack content and checks its shape and behaviour. Templates are built
 * through content_, which reports failures as error text, and are either discarded while still
 * staged or adopted into the scene. One test plays a loaded level from the start click through the
 * first pickups, while the others look at templates without starting a run. The last one opens a
 * small throwaway project to see how a forbidden field is reported.
 */
#include <gtest/gtest.h>

#include "support/result_helpers.h"

#include <string>

#include "engine/assets/content_scene_source.h"
#include "engine/assets/scene_dump.h"
#include "engine/core/transform.h"
#include "game/stack/collectable_layer.h"
#include "game/stack/creamed_layer.h"
#include "game/stack/version.h"
#include "stack_fixture.h"
#include "support/temp_folder.h"

namespace {

using game::BaseCollectable;

class StackContentTest : public stack_testing::StackTest {
  protected:
    // Filled by ValueOr when a result holds an error. The wealth test reads it back after a build
    // that is meant to fail.
    std::string error_;
};

TEST_F(StackContentTest, AllContentLoads) {
    // An empty error text means success. Comparing the text makes a failure print the loader's own
    // message.
    EXPECT_EQ(content_->ValidateAll(engine()).error(), "");
}

TEST_F(StackContentTest, EveryRecipeVersionHasGradedLayersAndSomeToShowLater) {
    // v serves both as the index of the version's name and as the enum value the built template
    // must carry, so a template saved under the wrong name fails here.
    for (int v = 0; v < game::VersionCount; ++v) {
        const std::string name = game::VersionNameText(v);
        SCOPED_TRACE(name);
        std::string error;
        engine::GameObject* root = testing_support::ValueOr(
            content_->BuildTemplate(engine(), "Versions/Recepie/" + name), error);
        ASSERT_NE(root, nullptr) << error;
        const auto* version = root->GetComponent<game::Version>();
        ASSERT_NE(version, nullptr);
        EXPECT_EQ(static_cast<int>(version->versionName), v);
        const engine::Transform* layers = root->transform();
        EXPECT_GE(layers->childCount(), 2);
        EXPECT_LE(layers->childCount(), 4);
        EXPECT_TRUE(layers->GetChild(0)->gameObject()->activeSelf());
        for (int i = 0; i < layers->childCount(); ++i) {
            EXPECT_NE(layers->GetChild(i)->GetComponent<game::CollectableLayer>(), nullptr)
                << "layer " << i;
            // Just the first layer starts active. With three layers the expected states are true,
            // false, false.
            EXPECT_EQ(layers->GetChild(i)->gameObject()->activeSelf(), i == 0) << "layer " << i;
        }
        // The template was built but never adopted into the scene, so it is dropped here before
        // the next version is built.
        engine().DiscardStaged(root);
    }
}

TEST_F(StackContentTest, CakeTemplateIsAFreeCakeWithItsParts) {
    BaseCollectable* cake = MakeCake();
    ASSERT_NE(cake, nullptr);
    EXPECT_EQ(cake->gameObject()->tag, game::ConstantParams::CollectableTag);
    EXPECT_EQ(cake->gameObject()->layer, Free());
    EXPECT_TRUE(cake->GetComponent<engine::Collider>()->isTrigger());
    EXPECT_TRUE(cake->GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_TRUE(
        cake->GetComponent<engine::Animator>()->HasState(game::ConstantParams::ScaleShrinkAnim));
    EXPECT_TRUE(cake->ingredientLayer && cake->versionsParent && cake->cakeMesh);
    ASSERT_NE(cake->CreamLayer(), nullptr);
    EXPECT_NE(cake->CreamLayer()->GetComponent<engine::MeshRenderer>(), nullptr);
}

// The level as the game builds it: the runner carries the stack, the hand is its first child,
// and the loose cakes on the track join the stack as the runner meets them.
TEST_F(StackContentTest, LevelRunnerCollectsCakesAtTwentyUnitsPerSecond) {
    // Validating first makes broken content fail with its own message before the scene load
    // depends on it.
    ASSERT_EQ(content_->ValidateAll(engine()).error(), "");
    engine().SetSceneSource(std::make_unique<engine::ContentSceneSource>(*content_));
    std::string error;
    ASSERT_TRUE(testing_support::Succeeded(engine().LoadSceneNow(2), error)) << error;
    Tick();
    game::MainContainer* container = game::MainContainer::instance.Get();
    ASSERT_NE(container, nullptr);
    ASSERT_NE(game::Collector::instance.Get(), nullptr);
    ASSERT_NE(game::IngredientManager::instace.Get(), nullptr);
    const engine::Transform* stack = container->transform();
    EXPECT_EQ(stack->GetChild(0), game::Collector::instance->transform());
    EXPECT_EQ(stack->childCount(), 1) << "nothing but the hand before the first pickup";
    EXPECT_EQ(game::Collector::instance->gameObject()->layer, Stacked());

    // The runner stands still until this click. Sixty frames of 1/60 s then make one second, which
    // at 20 units per second puts it at z 20.
    game::GameManager::instance->OnStartGamePanelClicked();
    Tick(60);
    EXPECT_NEAR(stack->position().z, 20.0f, 1e-3f);
    Tick(120);  // past the first cake, at z 30
    EXPECT_GE(stack->childCount(), 2);
    // Wealth is recomputed every twelve frames, so this wait spans one recomputation after the
    // pickups. The expected value takes one off the child count for the hand.
    Tick(12);
    EXPECT_EQ(game::GameManager::instance->CurrentWealth(), stack->childCount() - 1)
        << "each fresh cake is worth 1";
}

}  // namespace

namespace {

// A cake's wealth is state of the run: a dump shows it, and content that tries to set it is told
// the field does not exist, as for any misspelt field.
TEST_F(StackContentTest, ACakesWealthIsDumpedButCannotBeSetByContent) {
    engine::GameObject* cake =
        testing_support::ValueOr(content_->BuildTemplate(engine(), "Prefabs/Cake"), error_);
    ASSERT_NE(cake, nullptr) << error_;
    // DumpScene reads the scene, so the staged cake has to be adopted before it can appear there.
    engine().Adopt(cake);
    // 7 differs from a fresh cake's 1, so the dump must hold the live value to pass.
    cake->GetComponent<BaseCollectable>()->wealth = 7;
    const nlohmann::json dump = engine::DumpScene(engine());
    bool shown = false;
    for (const nlohmann::json& object : dump["objects"]) {
        for (const nlohmann::json& component : object["components"]) {
            if (component["type"] == "BaseCollectable") {
                // Each BaseCollectable met overwrites shown, so the result is that of the last one
                // in the dump.
                shown = component["fields"]["wealth"] == 7;
            }
        }
    }
    EXPECT_TRUE(shown) << dump.dump();

    testing_support::TempFolder folder;
    // A minimal project file lets Open succeed, which leaves the bad template as the thing that
    // fails.
    folder.Write("project.json", R"({"tags": [], "layers": {}, "scenes": []})");
    folder.Write("Bad.json", R"({"object": {"components": {"BaseCollectable": {"wealth": 3}}}})");
    std::unique_ptr<engine::AssetDatabase> bad =
        testing_support::ValueOr(engine::AssetDatabase::Open(folder.Path()), error_);
    ASSERT_NE(bad, nullptr) << error_;
    EXPECT_EQ(testing_support::ValueOr(bad->BuildTemplate(engine(), "Bad"), error_), nullptr);
    EXPECT_NE(error_.find("BaseCollectable.wealth: unknown field"), std::string::npos) << error_;
    // A list of field names would hold wealth followed by a comma, so this makes sure the message
    // does not offer it as a valid name.
    EXPECT_EQ(error_.find(" wealth,"), std::string::npos) << error_;
}

}  // namespace
