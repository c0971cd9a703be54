#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/render_assets.h"
#include "game/level/env_manager.h"
#include "game/state/settings_keys.h"
#include "support/game_fixture.h"
#include "support/provided_service.h"

// Every five levels the road takes the next picture and the sky the next colour, the two
// palettes cycling each on its own.
namespace {

const engine::Color Sky[] = {{0.5f, 0.8f, 1.0f, 1.0f},
                             {0.6f, 0.9f, 0.8f, 1.0f},
                             {0.8f, 0.7f, 0.95f, 1.0f},
                             {1.0f, 0.8f, 0.65f, 1.0f}};

struct ThemeCase {
    int level;
    // Shortening the road list while the sky keeps its four colours shows that the palettes wrap
    // separately.
    int textures;  // the first this many of the palette
    int texture;
    int colour;
};

class EnvManagerTest : public testing_support::GameContentTest,
                       public ::testing::WithParamInterface<ThemeCase> {
  protected:
    testing_support::ProvidedService<engine::RenderAssets> assets_{engine()};
};

TEST_P(EnvManagerTest, TheLevelsGroupOfFivePicksTheRoadAndTheSky) {
    const ThemeCase c = GetParam();
    engine().Settings().SetInt(game::SettingsKeys::CurrentLevelNumber, c.level);
    const std::vector<std::string> roads = {"Textures/Road", "Textures/Roads/Mint",
                                            "Textures/Roads/Lavender"};
    engine::Camera* camera = MakeObject("MainCamera")->AddComponent<engine::Camera>();
    MakeLevel([&](game::GameManager& manager) {
        auto* env = manager.gameObject()->AddComponent<game::EnvManager>();
        env->roadMaterial.path = "Materials/Road";
        for (int i = 0; i < c.textures; ++i) {
            env->roadTextures.push_back({roads[static_cast<std::size_t>(i)]});
        }
        for (const engine::Color& colour : Sky) {
            env->backgroundColors.colorKeys.push_back({colour, 0.0f});
        }
    });
    Tick();
    EXPECT_EQ(assets_->FindMaterial("Materials/Road")->mainTexture,
              roads[static_cast<std::size_t>(c.texture)]);
    EXPECT_EQ(camera->backgroundColor, Sky[c.colour]);
}

// Level 14 gives 14 / 5 = 2, so road 2 and colour 2. Level 15 gives 3, which wraps to road 0 of
// three but stays colour 3. Level 20 gives 4, hence road 1 and colour 0. With a single road, level
// 12 keeps road 0 while the sky moves to colour 2.
INSTANTIATE_TEST_SUITE_P(Levels, EnvManagerTest,
                         ::testing::Values(ThemeCase{1, 3, 0, 0}, ThemeCase{4, 3, 0, 0},
                                           ThemeCase{5, 3, 1, 1}, ThemeCase{14, 3, 2, 2},
                                           ThemeCase{15, 3, 0, 3}, ThemeCase{20, 3, 1, 0},
                                           ThemeCase{12, 1, 0, 2}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level) + "With" +
                                    std::to_string(info.param.textures) + "Roads";
                         });

}  // namespace
