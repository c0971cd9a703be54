#include "game/tools/get_mesh_renderer.h"

#include <gtest/gtest.h>

#include "support/result_helpers.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "engine/assets/asset_database.h"
#include "engine/reflect/component_registry.h"
#include "engine/render/mesh_renderer.h"
#include "game/game_components.h"
#include "support/game_fixture.h"

namespace {

namespace fs = std::filesystem;
using game::GetMeshRenderer;
using testing_support::GameTest;

// A preview model as the shop's templates have it: the marker on the root names the renderer
// deep inside the model.
constexpr const char* PreviewTemplate = R"({
  "object": {
    "name": "CakePreview",
    "components": { "GetMeshRenderer": { "meshRenderer": "mesh" } },
    "children": [
      { "name": "Model", "children": [
        { "id": "mesh", "name": "Cake", "components": { "MeshRenderer": {} } } ] } ]
  }
})";

// The marker names an id that exists, but its object carries no MeshRenderer, so the reference
// finds a target of the wrong kind.
constexpr const char* WrongTargetTemplate = R"({
  "object": {
    "name": "CakePreview",
    "components": { "GetMeshRenderer": { "meshRenderer": "model" } },
    "children": [ { "id": "model", "name": "Model" } ]
  }
})";

class GetMeshRendererTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        std::random_device random;
        std::error_code ec;
        do {
            root_ = fs::temp_directory_path() / ("cakerun-content-" + std::to_string(random()) +
                                                 "-" + std::to_string(random()));
        } while (!fs::create_directory(root_, ec));
        Write("project.json", R"({ "tags": [], "layers": {}, "scenes": [] })");
        Write("Shop/CakePreview.json", PreviewTemplate);
        Write("Shop/WrongTarget.json", WrongTargetTemplate);
        game::RegisterGameComponents();
        std::string error;
        database_ = testing_support::ValueOr(engine::AssetDatabase::Open(root_.string()), error);
        ASSERT_TRUE(database_) << error;
        engine().Provide<engine::ContentFolder>(database_.get());
    }
    void TearDown() override {
        engine().Provide<engine::ContentFolder>(nullptr);
        database_.reset();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // The temporary stream closes at the end of its statement, so the content is on disk before
    // the database opens.
    void Write(const std::string& name, const std::string& content) {
        fs::create_directories((root_ / name).parent_path());
        std::ofstream(root_ / name) << content;
    }

    fs::path root_;
    std::unique_ptr<engine::AssetDatabase> database_;
};

// Two copies of one template must not share a reference: each marker has to resolve to the
// renderer inside its own copy, found here by walking Model and then Cake.
TEST_F(GetMeshRendererTest, EachInstanceReachesItsOwnRenderer) {
    if (engine::ComponentRegistry::Find("MeshRenderer") == nullptr) {
        GTEST_SKIP() << "the engine does not offer MeshRenderer to content, so no template can "
                        "carry the renderer that GetMeshRenderer points at";
    }
    engine::GameObject* first = database_->Instantiate("Shop/CakePreview");
    engine::GameObject* second = database_->Instantiate("Shop/CakePreview");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    for (engine::GameObject* preview : {first, second}) {
        auto* marker = preview->GetComponent<GetMeshRenderer>();
        ASSERT_NE(marker, nullptr);
        engine::Transform* mesh = preview->transform()->Find("Model")->Find("Cake");
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(marker->meshRenderer.Get(),
                  mesh->gameObject()->GetComponent<engine::MeshRenderer>());
    }
    // Also catches references that were never filled in: two nulls would pass the comparisons in
    // the loop but are equal here.
    EXPECT_NE(first->GetComponent<GetMeshRenderer>()->meshRenderer.Get(),
              second->GetComponent<GetMeshRenderer>()->meshRenderer.Get());
}

// The failure has to come back as a null object with an error naming component and field, so that
// whoever edits the template can find the entry.
TEST_F(GetMeshRendererTest, PointingAtAnObjectWithoutARendererIsAContentError) {
    std::string error;
    engine::GameObject* built =
        testing_support::ValueOr(database_->BuildTemplate(engine(), "Shop/WrongTarget"), error);
    EXPECT_EQ(built, nullptr);
    EXPECT_NE(error.find("GetMeshRenderer.meshRenderer"), std::string::npos) << error;
}

}  // namespace
