#include "game/state/loader.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>

#include "engine/core/random_generator.h"
#include "engine/sdk/publisher_sdk.h"
#include "support/game_fixture.h"

namespace {

using engine::PublisherSdk;
using game::GameManager;
using game::Loader;
using testing_support::GameTest;
using testing_support::TestScenes;

constexpr int StoreScene = 1;

class LoaderTest : public GameTest {
  protected:
    // Opens the start-up scene as the engine does and lets the loader open its level scene.
    void StartGame(int firstSceneIndex = 2, int levelCount = 20, int extraScenes = 0) {
        engine().SetSceneSource(
            std::make_unique<TestScenes>(firstSceneIndex, levelCount, extraScenes));
        ASSERT_TRUE(engine().LoadSceneNow(0));
        ASSERT_TRUE(Loader::instance);
        Tick(2);
    }

    // A player who is playing `level` in `scene`.
    void ReachLevel(int level, int scene, int firstSceneIndex = 2, int levelCount = 20,
                    int extraScenes = 0) {
        engine().Settings().SetInt("CurrentLevelNumber", level);
        engine().Settings().SetInt("CurrentSceneIndex", scene);
        StartGame(firstSceneIndex, levelCount, extraScenes);
        ASSERT_EQ(ActiveBuildIndex(), scene);
        ASSERT_TRUE(GameManager::instance);
    }

    int StoredScene() { return engine().Settings().GetInt("CurrentSceneIndex", -1); }
    int StoredLevel() { return engine().Settings().GetInt("CurrentLevelNumber", -1); }
};

template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

struct OpeningCase {
    const char* name;
    int firstSceneIndex;
    int levelCount;
    std::optional<int> storedScene;
    int opened;
};

void PrintTo(const OpeningCase& c, std::ostream* os) {
    *os << c.name;
}

class LoaderOpeningTest : public LoaderTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(LoaderOpeningTest, OpensTheStoredSceneOrElseTheFirstLevel) {
    const OpeningCase c = GetParam();
    if (c.storedScene) {
        engine().Settings().SetInt("CurrentSceneIndex", *c.storedScene);
    }
    StartGame(c.firstSceneIndex, c.levelCount);
    EXPECT_EQ(ActiveBuildIndex(), c.opened);
    EXPECT_TRUE(GameManager::instance);
    // Opening a scene chooses nothing, so nothing is written.
    EXPECT_EQ(engine().Settings().HasKey("CurrentSceneIndex"), c.storedScene.has_value());
    ASSERT_TRUE(Loader::instance);
    EXPECT_EQ(Loader::instance->gameObject()->SceneHandle(), engine::Engine::PersistentSceneHandle);
}

INSTANTIATE_TEST_SUITE_P(StartUp, LoaderOpeningTest,
                         ::testing::Values(OpeningCase{"FirstLaunch", 2, 20, std::nullopt, 2},
                                           OpeningCase{"FirstLaunchWithTheLevelsFurtherOn", 4, 6,
                                                       std::nullopt, 4},
                                           OpeningCase{"StoredLevel", 2, 20, 9, 9},
                                           // Stored indices that name no level open the first.
                                           OpeningCase{"StoredPastTheBuildOrder", 2, 20, 22, 2},
                                           OpeningCase{"StoredStartUpScene", 2, 20, 0, 2},
                                           OpeningCase{"StoredStoreScene", 2, 20, 1, 2}),
                         CaseName<OpeningCase>);

struct NextLevelCase {
    const char* name;
    int finishedLevel;
    int scene;
    int storedScene;
    int storedLevel;
    int nextButtonOpens;
    int extraScenes = 0;
};

void PrintTo(const NextLevelCase& c, std::ostream* os) {
    *os << c.name;
}

class LoaderNextLevelTest : public LoaderTest,
                            public ::testing::WithParamInterface<NextLevelCase> {};

TEST_P(LoaderNextLevelTest, StoresTheFollowingSceneAndLevelAndTheButtonOpensIt) {
    const NextLevelCase c = GetParam();
    ReachLevel(c.finishedLevel, c.scene, 2, 20, c.extraScenes);
    Loader::instance->CalculateNextSceneIndex();
    EXPECT_EQ(Loader::instance->NextSceneIndex(), c.storedScene);
    EXPECT_EQ(StoredScene(), c.storedScene);
    EXPECT_EQ(StoredLevel(), c.storedLevel);
    EXPECT_EQ(GameManager::instance->CurrentLevel(), c.storedLevel);
    // Choosing is not moving on: a player who quits here resumes at the stored scene.
    Tick();
    ASSERT_EQ(ActiveBuildIndex(), c.scene);

    Loader::instance->LoadNextScene();
    Tick();
    EXPECT_EQ(ActiveBuildIndex(), c.nextButtonOpens);
    EXPECT_EQ(StoredScene(), c.storedScene);
    EXPECT_EQ(StoredLevel(), c.storedLevel);
}

INSTANTIATE_TEST_SUITE_P(
    EndOfLevel, LoaderNextLevelTest,
    ::testing::Values(NextLevelCase{"LevelOne", 1, 2, 3, 2, 3},
                      NextLevelCase{"LevelThree", 3, 4, 5, 4, 5},
                      // The store comes between level 4 and level 5.
                      NextLevelCase{"LevelFour", 4, 5, 6, 5, StoreScene},
                      NextLevelCase{"LevelFive", 5, 6, 7, 6, 7},
                      NextLevelCase{"LevelSeven", 7, 8, 9, 8, 9},
                      // The level number, not the scene, tells whether the levels have run out.
                      NextLevelCase{"LevelSevenInALaterScene", 7, 15, 16, 8, 16},
                      NextLevelCase{"LastButOneLevel", 19, 20, 21, 20, 21},
                      // Past the levels (a test track at index 22) or at the last level scene
                      // with a lower level number, the level that follows by number comes next
                      // instead of a scene that is no level or does not exist.
                      NextLevelCase{"TrackPastTheLevels", 7, 22, 9, 8, 9, 1},
                      NextLevelCase{"LastLevelSceneWithAnEarlierLevel", 7, 21, 9, 8, 9}),
    CaseName<NextLevelCase>);

TEST_F(LoaderTest, TheStoreAfterLevelFourGoesBackToLevelFive) {
    ReachLevel(4, 5);
    Loader::instance->CalculateNextSceneIndex();
    Loader::instance->LoadNextScene();
    Tick();
    ASSERT_EQ(ActiveBuildIndex(), StoreScene);
    EXPECT_FALSE(GameManager::instance);

    Loader::instance->OpenGameScene();
    Tick();
    EXPECT_EQ(ActiveBuildIndex(), 6);
    ASSERT_TRUE(GameManager::instance);
    EXPECT_EQ(GameManager::instance->CurrentLevel(), 5);
}

TEST_F(LoaderTest, TheStoreButtonMidLevelComesBackToTheSameLevel) {
    ReachLevel(3, 4);
    Loader::instance->OpenStoreScene();
    Tick();
    ASSERT_EQ(ActiveBuildIndex(), StoreScene);
    Loader::instance->OpenGameScene();
    Tick();
    EXPECT_EQ(ActiveBuildIndex(), 4);
    EXPECT_EQ(StoredLevel(), 3);
}

TEST_F(LoaderTest, OnceTheLevelsRunOutEveryLevelDrawsFromAllButTheFirstThreeScenes) {
    ReachLevel(20, 21);
    std::set<int> drawn;
    for (int level = 20; level < 420; ++level) {
        // The draw is the engine's seeded generator's: a copy of its state must give the same.
        engine::RandomGenerator replay = engine().random;
        Loader::instance->CalculateNextSceneIndex();
        ASSERT_EQ(StoredScene(), replay.Range(5, 22)) << "level " << level;
        ASSERT_EQ(Loader::instance->NextSceneIndex(), StoredScene());
        ASSERT_EQ(StoredLevel(), level + 1);
        drawn.insert(StoredScene());
    }
    // 400 draws over 17 scenes: each one turns up, and nothing outside them.
    EXPECT_EQ(drawn.size(), 17u);
    EXPECT_EQ(*drawn.begin(), 5);
    EXPECT_EQ(*drawn.rbegin(), 21);

    const int next = StoredScene();
    Loader::instance->LoadNextScene();
    Tick();
    EXPECT_EQ(ActiveBuildIndex(), next);
}

TEST_F(LoaderTest, ALevelNumberAtTheTopOfTheRangeStaysThere) {
    // A hand-edited file may hold the largest level number; finishing it must not wrap.
    ReachLevel(INT_MAX, 21);
    Loader::instance->CalculateNextSceneIndex();
    EXPECT_EQ(StoredLevel(), INT_MAX);
    EXPECT_EQ(GameManager::instance->CurrentLevel(), INT_MAX);

    // Without a game manager (the store scene) the loader advances the stored number itself.
    Loader::instance->OpenStoreScene();
    Tick();
    ASSERT_FALSE(GameManager::instance);
    Loader::instance->CalculateNextSceneIndex();
    EXPECT_EQ(StoredLevel(), INT_MAX);
}

TEST_F(LoaderTest, WithNoMoreThanThreeLevelsTheDrawStaysAmongTheLevelScenes) {
    // Too few levels to set three aside; whatever is drawn must still be a level scene.
    ReachLevel(3, 4, 2, 3);
    std::set<int> drawn;
    for (int i = 0; i < 60; ++i) {
        Loader::instance->CalculateNextSceneIndex();
        drawn.insert(StoredScene());
    }
    EXPECT_GE(*drawn.begin(), 2);
    EXPECT_LE(*drawn.rbegin(), 4);
    EXPECT_EQ(StoredLevel(), 63);
}

TEST_F(LoaderTest, ReloadRestartsTheLevelAndLeavesTheStoredValues) {
    engine().Settings().SetInt("CA", 40);
    ReachLevel(6, 7);
    engine::Ref<GameManager> before = GameManager::instance.Get();
    before->startGame = true;
    before->SellPizza(9);
    const auto debris = MakeObject("Debris");

    Loader::instance->ReloadScene();
    Tick();
    EXPECT_EQ(ActiveBuildIndex(), 7);
    EXPECT_FALSE(before);
    EXPECT_FALSE(debris);
    ASSERT_TRUE(GameManager::instance);
    EXPECT_FALSE(GameManager::instance->startGame);
    EXPECT_EQ(GameManager::instance->selledPizzaValue, 0);
    EXPECT_EQ(GameManager::instance->CurrentLevel(), 6);
    EXPECT_EQ(engine().Settings().GetInt("CA", -1), 40);
    EXPECT_EQ(StoredLevel(), 6);
    EXPECT_EQ(StoredScene(), 7);
}

TEST_F(LoaderTest, PublisherSdkIsSetUpOnceBeforeTheFirstLevelAndNeverAgain) {
    engine().SetSceneSource(std::make_unique<TestScenes>());
    ASSERT_TRUE(engine().LoadSceneNow(0));
    EXPECT_EQ(PublisherSdk::SetupCount(), 1);
    Tick(2);
    ASSERT_EQ(ActiveBuildIndex(), 2);
    Loader* const loader = Loader::instance.Get();

    // Levels 1 to 4, the store between 4 and 5, back to level 5, and a restart of it.
    for (int level = 1; level <= 4; ++level) {
        Loader::instance->CalculateNextSceneIndex();
        Loader::instance->LoadNextScene();
        Tick();
    }
    ASSERT_EQ(ActiveBuildIndex(), StoreScene);
    Loader::instance->OpenGameScene();
    Tick();
    Loader::instance->ReloadScene();
    Tick();
    EXPECT_EQ(ActiveBuildIndex(), 6);
    EXPECT_EQ(PublisherSdk::SetupCount(), 1);
    EXPECT_EQ(Loader::instance.Get(), loader);
}

TEST_F(LoaderTest, ALaterLoaderRemovesItselfWithoutSetupOrLoad) {
    StartGame();
    ASSERT_EQ(ActiveBuildIndex(), 2);
    Loader* const loader = Loader::instance.Get();

    engine().LoadScene(0);
    Tick();
    ASSERT_EQ(ActiveBuildIndex(), 0);
    Tick(3);
    // A second loader that opened its game scene would have left the start-up scene by now.
    EXPECT_EQ(ActiveBuildIndex(), 0);
    EXPECT_EQ(engine().PendingSceneLoad(), -1);
    EXPECT_TRUE(engine().SceneRoots(engine().ActiveScene().handle).empty());
    EXPECT_EQ(PublisherSdk::SetupCount(), 1);
    EXPECT_EQ(Loader::instance.Get(), loader);
}

}  // namespace
