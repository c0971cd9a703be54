#pragma once

#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace game {

// What became of the cakes of the level being played, for the studio's balance table
// (`cakerun --report`). A run that wants the figures provides one as a world service; the game
// tells it at the few points where a level opens, the run starts, a cake is sold, taken or
// scattered and the stack reaches the score board, and counts nothing where there is none.
class RunStatistics {
  public:
    // The world's, or null.
    static RunStatistics* Current();

    // The level scene's first frame (its build index): the figures start again for this level.
    void LevelOpened(int sceneIndex, int level, int freeCakes);
    void RunStarted(double time);
    void CakeSold(int wealth);
    // A stacked cake taken by an obstacle, named by its registered type (ObstacleKind).
    void CakeLost(const std::string& cause);
    // A cake that the stack let go of onto the track when a cake behind it was taken.
    void CakeScattered(engine::GameObject& cake);
    // Counts the scattered cakes that are not back in the stack by now.
    void ReachedScoreBoard(double time, int cakes, int wealth, int income);

    // The level's figures as JSON, with its scene's path and the coins the player holds at the
    // end of the run.
    nlohmann::json Report(const std::string& scene, int coins) const;
    int sceneIndex() const { return sceneIndex_; }

  private:
    struct Board {
        double time = 0.0;
        int cakes = 0;
        int wealth = 0;
        int income = 0;
        int scatteredLeft = 0;
    };

    int sceneIndex_ = -1;
    int level_ = 0;
    int freeCakes_ = 0;
    std::optional<double> started_;
    int sold_ = 0;
    int soldWealth_ = 0;
    std::map<std::string, int> lost_;
    std::map<engine::ObjectId, engine::Ref<engine::GameObject>> scattered_;
    std::optional<Board> board_;
};

}  // namespace game
