/*
 * Checks the static accessors that keep player preferences as integers in the engine's settings
 * store, and the single-instance rule of the component they belong to. The tests plant or read raw
 * keys through engine().Settings() and compare them with what the accessors return, so the key
 * strings are pinned along with the values. The last test follows the component's instance past a
 * duplicate and through a scene load.
 */
#include "game/state/player_prefs_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/prefs/memory_settings_store.h"
#include "support/game_fixture.h"

namespace {

using game::PlayerPrefsManager;
using testing_support::GameTest;

using PlayerPrefsManagerTest = GameTest;

TEST_F(PlayerPrefsManagerTest, FlagsReadTheirDefaultWhenMissingAndTrueOnlyForAStoredOne) {
    struct Case {
        const char* key;
        bool (*read)();
        std::optional<int> stored;
        bool expected;
    };
    // The rows with 5 matter: a flag is true only for exactly 1, so a plain non-zero check would
    // fail them. A missing key gives true for Music and Sound but false for FPUR.
    const Case cases[] = {
        {"Music", &PlayerPrefsManager::IsMusicOn, std::nullopt, true},
        {"Music", &PlayerPrefsManager::IsMusicOn, 0, false},
        {"Music", &PlayerPrefsManager::IsMusicOn, 1, true},
        {"Music", &PlayerPrefsManager::IsMusicOn, 5, false},
        {"Sound", &PlayerPrefsManager::IsSoundOn, std::nullopt, true},
        {"Sound", &PlayerPrefsManager::IsSoundOn, 0, false},
        {"Sound", &PlayerPrefsManager::IsSoundOn, 1, true},
        {"Sound", &PlayerPrefsManager::IsSoundOn, 5, false},
        {"FPUR", &PlayerPrefsManager::FirstPurchase, std::nullopt, false},
        {"FPUR", &PlayerPrefsManager::FirstPurchase, 0, false},
        {"FPUR", &PlayerPrefsManager::FirstPurchase, 1, true},
        {"FPUR", &PlayerPrefsManager::FirstPurchase, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " stored as " +
                     (c.stored ? std::to_string(*c.stored) : "missing"));
        // A new store for each row means a row sees only the value it stored itself, and the
        // missing rows don't depend on their place in the table.
        engine().SetSettings(std::make_unique<engine::MemorySettingsStore>());
        if (c.stored) {
            engine().Settings().SetInt(c.key, *c.stored);
        }
        EXPECT_EQ(c.read(), c.expected);
    }
}

TEST_F(PlayerPrefsManagerTest, LevelNumberAndVersionCodeReadZeroWhenMissing) {
    EXPECT_EQ(PlayerPrefsManager::CurrentLevelNumber(), 0);
    EXPECT_EQ(PlayerPrefsManager::VersionCode(), 0);

    PlayerPrefsManager::SetCurrentLevelNumber(12);
    PlayerPrefsManager::SetVersionCode(34);
    // The default of -1 tells a missing key from a stored number; the accessors can't, since they
    // return 0 for a missing key.
    EXPECT_EQ(engine().Settings().GetInt("CLN", -1), 12);
    EXPECT_EQ(engine().Settings().GetInt("VCode", -1), 34);
    EXPECT_EQ(PlayerPrefsManager::CurrentLevelNumber(), 12);
    EXPECT_EQ(PlayerPrefsManager::VersionCode(), 34);
}

TEST_F(PlayerPrefsManagerTest, SwitchingSoundOffStoresZero) {
    // Off has to be a stored 0. A missing key reads as on, so merely removing it would turn the
    // sound back on.
    PlayerPrefsManager::SetIsSoundOn(false);
    ASSERT_TRUE(engine().Settings().HasKey("Sound"));
    EXPECT_EQ(engine().Settings().GetInt("Sound", -1), 0);
    EXPECT_FALSE(PlayerPrefsManager::IsSoundOn());

    PlayerPrefsManager::SetIsSoundOn(true);
    EXPECT_EQ(engine().Settings().GetInt("Sound", -1), 1);
    EXPECT_TRUE(PlayerPrefsManager::IsSoundOn());
}

// Two counters live under two keys, CurrentLevelNumber for the level manager and CLN for the
// preferences. Writing 8 to the first leaves the second at 0, and writing 3 to the second leaves
// the first at 8.
TEST_F(PlayerPrefsManagerTest, ItsLevelNumberIsNotTheGamesLevelCounter) {
    const auto level = MakeLevel();
    level.manager->SetCurrentLevel(8);
    EXPECT_EQ(engine().Settings().GetInt("CurrentLevelNumber", -1), 8);
    EXPECT_FALSE(engine().Settings().HasKey("CLN"));
    EXPECT_EQ(PlayerPrefsManager::CurrentLevelNumber(), 0);

    PlayerPrefsManager::SetCurrentLevelNumber(3);
    EXPECT_EQ(engine().Settings().GetInt("CurrentLevelNumber", -1), 8);
    EXPECT_EQ(level.manager->CurrentLevel(), 8);
}

TEST_F(PlayerPrefsManagerTest, ASecondManagerRemovesItselfAndTheFirstSurvivesSceneLoads) {
    engine().SetSceneSource(std::make_unique<testing_support::TestScenes>());
    const auto first = MakeObject("Prefs");
    auto* firstManager = first->AddComponent<PlayerPrefsManager>();
    const auto second = MakeObject("Prefs again");
    second->AddComponent<PlayerPrefsManager>();
    const auto sceneObject = MakeObject("Scene object");

    EXPECT_EQ(PlayerPrefsManager::instance.Get(), firstManager);
    // The duplicate is marked for destruction as soon as it is added, but its object goes only
    // with the next tick.
    EXPECT_TRUE(second->IsDestroyPending());
    Tick();
    EXPECT_FALSE(second);
    ASSERT_TRUE(first);

    engine().LoadScene(3);
    Tick();
    ASSERT_EQ(ActiveBuildIndex(), 3);
    // Without the control object gone the load proves nothing about surviving it.
    EXPECT_FALSE(sceneObject);
    EXPECT_TRUE(first);
    EXPECT_EQ(PlayerPrefsManager::instance.Get(), firstManager);
}

}  // namespace
