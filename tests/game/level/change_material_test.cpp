#include "game/level/change_material.h"

#include <gtest/gtest.h>

#include "support/result_helpers.h"

#include <memory>
#include <optional>
#include <string>

#include "engine/assets/asset_database.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_assets.h"
#include "support/game_fixture.h"
#include "support/provided_service.h"
#include "support/temp_folder.h"

namespace {

using engine::Material;
using engine::MeshRenderer;
using game::ChangeMaterial;
using testing_support::GameTest;

class ChangeMaterialTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        folder_.Write("project.json", R"({ "tags": [], "layers": {}, "scenes": [] })");
        folder_.Write("Materials/Mint.json", R"({ "color": "#a8e6cf" })");
        folder_.Write("Materials/Cherry.json", R"({ "color": "#ff5c8a" })");
        folder_.Write("Materials/Lemon.json", R"({ "color": "#fff27a" })");
        std::string error;
        database_ = testing_support::ValueOr(engine::AssetDatabase::Open(folder_.Path()), error);
        ASSERT_TRUE(database_) << error;
        engine().Provide<engine::ContentFolder>(database_.get());
        assets_.emplace(engine());
    }
    void TearDown() override {
        engine().Provide<engine::ContentFolder>(nullptr);
        assets_.reset();
        database_.reset();
    }

    // A two-slot mint prop that blinks to cherry and lemon.
    void MakeProp(float minInterval, float maxInterval,
                  std::vector<engine::MaterialPath> alternates = {{"Materials/Cherry"},
                                                                  {"Materials/Lemon"}}) {
        engine::GameObject* prop = engine().CreateStaged("Lamp");
        renderer_ = prop->AddComponent<MeshRenderer>();
        renderer_->materials = {{"Materials/Mint"}, {"Materials/Mint"}};
        auto* blink = prop->AddComponent<ChangeMaterial>();
        blink->materials = std::move(alternates);
        blink->minInterval = minInterval;
        blink->maxInterval = maxInterval;
        engine().Adopt(prop);
        prop_ = prop;
    }
    std::shared_ptr<Material> Asset(const std::string& path) {
        return (*assets_)->FindMaterial(path);
    }
    bool ShowsAlternates() {
        return renderer_->materialCount() == 2 &&
               renderer_->sharedMaterial(0) == Asset("Materials/Cherry") &&
               renderer_->sharedMaterial(1) == Asset("Materials/Lemon");
    }

    testing_support::TempFolder folder_;
    std::unique_ptr<engine::AssetDatabase> database_;
    std::optional<testing_support::ProvidedService<engine::RenderAssets>> assets_;
    engine::Ref<engine::GameObject> prop_;
    engine::Ref<MeshRenderer> renderer_;
};

// The first swap comes one interval after the first frame, then every interval.
TEST_F(ChangeMaterialTest, BlinksAtTheIntervalToTheFrame) {
    MakeProp(0.5f, 0.5f);
    Tick(30);
    EXPECT_FALSE(ShowsAlternates());
    Tick();
    EXPECT_TRUE(ShowsAlternates());
    // Frame 60 is the last one before the second swap, so the alternates are still up. The next
    // tick is frame 61 and brings the first set back.
    Tick(29);
    EXPECT_TRUE(ShowsAlternates());
    Tick();
    EXPECT_FALSE(ShowsAlternates());
    Tick(30);
    EXPECT_TRUE(ShowsAlternates());
}

// Restoring brings back the renderer's own instances, with what was done to them, while the
// shared asset is never touched.
TEST_F(ChangeMaterialTest, RestoresTheRenderersOwnInstances) {
    MakeProp(0.5f, 0.5f);
    Tick();
    // Asking for material(0) gives the renderer an instance of its own, distinct from the Mint
    // asset, which the test can then tint.
    Material* own = renderer_->material(0);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, Asset("Materials/Mint").get());
    const engine::Color tint{0.1f, 0.2f, 0.3f, 1.0f};
    own->color = tint;
    // Together with the first tick this reaches frame 61: the alternates came at 31 and have just
    // gone again. Pointer equality then proves the same instance returned, not a fresh copy.
    Tick(60);
    EXPECT_EQ(renderer_->sharedMaterial(0).get(), own);
    EXPECT_EQ(renderer_->material(0)->color, tint);
    EXPECT_NE(Asset("Materials/Mint")->color, own->color);
    // Slot 1 does not return to the shared asset either, although the test never asked for its
    // instance.
    EXPECT_NE(renderer_->sharedMaterial(1), Asset("Materials/Mint"));
    EXPECT_EQ(renderer_->materialCount(), 2u);
}

TEST_F(ChangeMaterialTest, DrawsOneIntervalWithinTheRangeAndKeepsIt) {
    MakeProp(0.2f, 0.6f);
    std::vector<int> swaps;
    bool showing = false;
    for (int frame = 1; frame <= 400 && swaps.size() < 6; ++frame) {
        Tick();
        if (ShowsAlternates() != showing) {
            showing = !showing;
            swaps.push_back(frame);
        }
    }
    ASSERT_EQ(swaps.size(), 6u);
    // Taking off the starting frame leaves the interval in frames. The range of 0.2 to 0.6 s is 12
    // to 36 frames, and the upper bound of 37 allows for rounding up to a whole frame.
    const int first = swaps[0] - 1;
    EXPECT_GE(first, 12);
    EXPECT_LE(first, 37);
    for (std::size_t i = 1; i < swaps.size(); ++i) {
        // A drawn interval is seldom a whole number of frames, so gaps may differ from the first
        // by one. A new draw for each swap would be expected to stray further.
        EXPECT_NEAR(swaps[i] - swaps[i - 1], first, 1) << "swap " << i;
    }
}

TEST_F(ChangeMaterialTest, ASetOfAnotherLengthReplacesTheList) {
    MakeProp(0.5f, 0.5f, {{"Materials/Lemon"}});
    Tick(31);
    // One alternate for a two-slot renderer shrinks the list to one slot, where filling slot by
    // slot would have left a mint material in the second. Frame 61 restores both slots.
    ASSERT_EQ(renderer_->materialCount(), 1u);
    EXPECT_EQ(renderer_->sharedMaterial(0), Asset("Materials/Lemon"));
    Tick(30);
    EXPECT_EQ(renderer_->materialCount(), 2u);
    EXPECT_NE(renderer_->sharedMaterial(0), Asset("Materials/Lemon"));
}

TEST_F(ChangeMaterialTest, StopsWhileInactiveAndDoesNotResume) {
    MakeProp(0.5f, 0.5f);
    Tick(10);
    // Switched off at frame 10, before the first swap is due at frame 31, so the prop is still
    // wearing its own materials.
    prop_->SetActive(false);
    Tick(30);
    prop_->SetActive(true);
    Tick(120);
    EXPECT_FALSE(ShowsAlternates());
}

}  // namespace
