#include "game/game_control.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/asset_database.h"
#include "game/game_components.h"
#include "game/state/settings_keys.h"
#include "support/engine_fixture.h"

namespace {

struct ChoiceCase {
    const char* name;
    const char* scene;
    int storedIndex;   // -1: refused, nothing stored
    int storedNumber;  // -1: the level number is left as it was
};

// Lets GoogleTest print the case name in failure output instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const ChoiceCase& c) {
    return out << c.name;
}

class ChooseLevelTest : public testing_support::EngineTest,
                        public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ChooseLevelTest, StoresOnlyALevelSceneOfTheBuildOrder) {
    game::RegisterGameComponents();
    engine::Result<std::unique_ptr<engine::AssetDatabase>> assets =
        engine::AssetDatabase::Open(CAKERUN_CONTENT_DIR);
    ASSERT_TRUE(assets) << assets.error();
    const ChoiceCase& c = GetParam();
    const engine::Status chosen = game::ChooseLevelToPlay(**assets, c.scene);
    if (c.storedIndex < 0) {
        EXPECT_FALSE(chosen);
        EXPECT_EQ(chosen.error(), std::string("cannot load level '") + c.scene +
                                      "'; the levels are Scenes/Level1 \u2026 Scenes/Level20, "
                                      "Scenes/TestLevel");
        EXPECT_FALSE(engine().Settings().HasKey(game::SettingsKeys::CurrentSceneIndex));
    } else {
        EXPECT_TRUE(chosen) << chosen.error();
        EXPECT_EQ(engine().Settings().GetInt(game::SettingsKeys::CurrentSceneIndex, -1),
                  c.storedIndex);
        EXPECT_EQ(engine().Settings().GetInt(game::SettingsKeys::CurrentLevelNumber, -1),
                  c.storedNumber);
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, ChooseLevelTest,
                         ::testing::Values(ChoiceCase{"FirstLevel", "Scenes/Level1", 2, 1},
                                           ChoiceCase{"TenthLevel", "Scenes/Level10", 11, 10},
                                           ChoiceCase{"LastLevel", "Scenes/Level20", 21, 20},
                                           ChoiceCase{"TestTrack", "Scenes/TestLevel", 22, -1},
                                           ChoiceCase{"Startup", "Scenes/Startup", -1, -1},
                                           ChoiceCase{"Store", "Scenes/Store", -1, -1},
                                           ChoiceCase{"Unknown", "Scenes/Nowhere", -1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
