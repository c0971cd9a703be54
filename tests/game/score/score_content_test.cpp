/*
 * Feeds the asset database small projects in which an end-stretch object lacks something it needs,
 * and checks that building the template fails with a single helpful line. Each case writes the
 * same project and block files into a temporary folder, adds its own Stretch.json, opens the
 * folder and builds from it. Opening has to succeed, because the error is expected from the build.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/asset_database.h"
#include "game/game_components.h"
#include "support/game_fixture.h"
#include "support/result_helpers.h"
#include "support/temp_folder.h"

namespace {

// End-stretch content that leaves out what its components work through stops the load with one
// line naming the file and the object.
struct BadContent {
    const char* name;
    // The JSON text itself, not a path; it is written out as Stretch.json.
    const char* file;
    // A fragment that the error must contain, so a row may stop where the rest of the wording is
    // left open.
    const char* message;
};

class ScoreContentTest : public testing_support::GameTest,
                         public ::testing::WithParamInterface<BadContent> {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // Makes the component names used in the JSON known before a template is built from them.
        game::RegisterGameComponents();
    }
};

TEST_P(ScoreContentTest, StopsTheLoadWithOneLine) {
    testing_support::TempFolder folder;
    folder.Write("project.json", R"({"tags": [], "layers": {}, "scenes": []})");
    // Has a renderer and a trigger but no ScoreTowerBlock, which is what the
    // BlockWithoutScoreTowerBlock case trips over when it names this block.
    folder.Write("Block.json", R"({"object": {"name": "Block", "components": {
        "MeshRenderer": {"mesh": "Box"}, "BoxCollider": {"isTrigger": true}}}})");
    folder.Write("Stretch.json", GetParam().file);
    std::string error;
    std::unique_ptr<engine::AssetDatabase> assets =
        testing_support::ValueOr(engine::AssetDatabase::Open(folder.Path()), error);
    ASSERT_NE(assets, nullptr) << error;
    // ValueOr turns the failure into null and leaves its text in error, which the checks below
    // read.
    EXPECT_EQ(testing_support::ValueOr(assets->BuildTemplate(engine(), "Stretch"), error), nullptr);
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
    EXPECT_NE(error.find("Stretch.json"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Missing, ScoreContentTest,
    ::testing::Values(
        BadContent{"BoxWithoutTrigger",
                   R"({"object": {"name": "Box3", "components": {"ScoreBox": {"wealth": 5}}}})",
                   "\"Box3\": ScoreBox needs a BoxCollider on its object"},
        BadContent{"BlockWithoutScoreTowerBlock",
                   R"({"object": {"name": "Tower", "components": {"ScoreTowerGenerator": {
                       "scoreBlock": "Block"}}}})",
                   "ScoreTowerGenerator.scoreBlock: expected"},
        BadContent{"EmptyPalette",
                   R"({"object": {"name": "Tower", "components": {"ScoreTowerGenerator": {
                       "evenBoxColors": {"colorKeys": []}}}}})",
                   "a gradient with at least one colour key"},
        BadContent{"BlockWithoutRenderer",
                   R"({"object": {"name": "B", "components": {"BoxCollider": {},
                       "ScoreTowerBlock": {}}}})",
                   "ScoreTowerBlock needs a MeshRenderer on its object"}),
    [](const ::testing::TestParamInfo<BadContent>& info) { return std::string(info.param.name); });

}  // namespace
