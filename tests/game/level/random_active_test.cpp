/*
 * Builds obstacles whose children start with a known active pattern, runs frames at a chosen level
 * and reads the pattern back. Below level 10 the pattern must survive; from 10 on, one child drawn
 * from the engine's random generator must be the only active one. The level is set before an
 * obstacle is made, and the draw is expected during the following tick.
 */
#include "game/level/random_active.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/random_generator.h"
#include "support/game_fixture.h"

namespace {

using game::RandomActive;
using testing_support::GameTest;

class RandomActiveTest : public GameTest {
  protected:
    void MakeLevelAt(int level) {
        level_ = MakeLevel();
        level_.manager->SetCurrentLevel(level);
    }
    // Children active as the scene made them: the first and the last.
    engine::Ref<engine::GameObject> MakeObstacle(int children) {
        const auto obstacle = MakeObject("Obstacle");
        for (int i = 0; i < children; ++i) {
            const auto child = MakeObject("Variant" + std::to_string(i));
            child->transform()->SetParent(obstacle->transform(), false);
            // With four children this gives true, false, false, true. Two are active, so leaving
            // exactly one active needs a real change.
            child->SetActive(i == 0 || i == children - 1);
        }
        obstacle->AddComponent<RandomActive>();
        return obstacle;
    }
    static std::vector<bool> Active(const engine::GameObject& obstacle) {
        std::vector<bool> active;
        for (int i = 0; i < obstacle.transform()->childCount(); ++i) {
            // Reads each child's own flag, so the state of its parents does not affect the result.
            active.push_back(obstacle.transform()->GetChild(i)->gameObject()->activeSelf());
        }
        return active;
    }

    testing_support::TestLevel level_;
};

TEST_F(RandomActiveTest, BelowTheThresholdTheSceneKeepsItsChoice) {
    MakeLevelAt(9);
    const auto obstacle = MakeObstacle(4);
    Tick(2);
    EXPECT_EQ(Active(*obstacle), (std::vector<bool>{true, false, false, true}));
}

TEST_F(RandomActiveTest, FromTheThresholdOnExactlyTheDrawnChildIsActive) {
    MakeLevelAt(10);
    const auto obstacle = MakeObstacle(4);
    // A copy of the generator, taken after the obstacle is made and before the tick, foretells the
    // draw without advancing the engine's own sequence.
    engine::RandomGenerator next = engine().random;
    // The upper bound is exclusive: results 0 to 3 index the four children.
    const int drawn = next.Range(0, 4);
    Tick();
    std::vector<bool> expected(4, false);
    expected[static_cast<std::size_t>(drawn)] = true;
    EXPECT_EQ(Active(*obstacle), expected);
}

TEST_F(RandomActiveTest, EveryChildCanBeDrawn) {
    MakeLevelAt(25);
    std::vector<engine::Ref<engine::GameObject>> obstacles;
    // With even draws, the chance that 40 obstacles miss one of three children is below one in a
    // million.
    for (int i = 0; i < 40; ++i) {
        obstacles.push_back(MakeObstacle(3));
    }
    Tick();
    std::set<int> picked;
    for (const auto& obstacle : obstacles) {
        const std::vector<bool> active = Active(*obstacle);
        int count = 0;
        for (int i = 0; i < 3; ++i) {
            if (active[static_cast<std::size_t>(i)]) {
                ++count;
                picked.insert(i);
            }
        }
        EXPECT_EQ(count, 1);
    }
    EXPECT_EQ(picked.size(), 3u);
}

TEST_F(RandomActiveTest, NoChildrenActivatesNothing) {
    MakeLevelAt(10);
    const auto obstacle = MakeObstacle(0);
    Tick();
    EXPECT_EQ(obstacle->transform()->childCount(), 0);
    EXPECT_TRUE(obstacle->activeSelf());
}

}  // namespace
