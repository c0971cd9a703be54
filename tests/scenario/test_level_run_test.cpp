#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game_session.h"
#include "engine/core/tag_manager.h"
#include "engine/core/transform.h"
#include "engine/runtime/engine.h"
#include "game/level/random_ingredient_generator.h"
#include "game/runner/runner_auto_move.h"
#include "game/stack/base_collectable.h"
#include "game/stack/main_container.h"
#include "game/stack/version.h"
#include "game/state/constant_params.h"
#include "game/state/game_manager.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"
#include "support/test_level_options.h"

// The test level played from its start panel to its end with one scripted drag, watched frame by
// frame from the stack and the game manager. Every gate, sell gate and obstacle of the game
// stands on its track; the drag steers the stack past them so that each shows what it does.
namespace {

using engine::Vector3;

constexpr long long TrackFrames = 1650;
using testing_support::Dt;

// Where the hand is dragged, by frame. The runner covers a third of a unit per frame (z = (f - 1)
// / 3) and a cake k places ahead of the hand lags behind the hand's sideways moves, the more the
// further ahead it is; the frames below use that lag.
struct Steer {
    long long frame;
    float handX;
};
const Steer Drag[] = {
    {392, 6.0f},   // into the sell gate's lane: the two front cakes reach it swung over...
    {437, 0.0f},   // ...and the third is back in the middle before it gets there
    {601, -7.0f},  // round the barrier, the front cakes first
    {688, 0.0f},   // back too early: the second cake swings into the barrier's end...
    {691, -7.0f},  // ...and the first one is taken away again in time
    {720, 0.0f},   // the middle lane, for the loose cakes and what the barrier scattered
    {778, 7.0f},   // round the hole, too late for the front cake
    {870, 0.0f},   // the middle lane to the end, through the moving obstacles and the spike
};

// A pixel of drag on the 540-wide screen is 2 reference pixels and moves the hand
// 2 × swerveSpeed 1.5 / 60 = 1/20 unit.
constexpr float PixelsPerUnit = 20.0f;

std::string TrackDragScript() {
    std::ostringstream script;
    float x = 0.0f;
    for (const Steer& s : Drag) {
        const int dx = static_cast<int>(std::lround((s.handX - x) * PixelsPerUnit));
        script << s.frame - 1 << " press 270 300\n"
               << s.frame << " move " << 270 + dx << " 300\n"
               << s.frame + 1 << " release " << 270 + dx << " 300\n";
        x += static_cast<float>(dx) / PixelsPerUnit;
    }
    return script.str();
}

enum class Leave { Sold, Fell, Destroyed, Released };

// One time in the stack.
struct Stint {
    long long joined = 0;
    long long left = 0;  // 0 while stacked
    Leave how = Leave::Released;
    int position = 0;  // stack position in the frame before it left
    Vector3 lastStacked{0.0f};
    // The obstacle that took it, or that took the cake behind it when it was released.
    std::string obstacle;
};

struct WealthGain {
    long long frame;
    int wealth;  // after the gain
    float z;     // where the cake was when the gate met it
};

struct CakeLog {
    std::vector<Stint> stints;
    std::vector<WealthGain> gains;
    std::map<long long, Vector3> positions;
    std::map<long long, std::string> layers;
    std::vector<game::IngredientsType> ingredients;  // at the end of its last frame
    std::vector<bool> shownLayers;                   // of its version, likewise
    long long goneAt = 0;
};

struct FrameLog {
    float stackZ = 0.0f;
    float runnerSpeed = 0.0f;
    bool startGame = false;
    bool scoreBoard = false;
    int sold = 0;
    int wealth = 0;
    int stackWealth = 0;
    std::vector<std::string> stack;
};

struct RunLog {
    std::map<std::string, CakeLog> cakes;
    std::vector<FrameLog> frames;  // index = frame
    std::map<std::string, float> obstacleZ;
    std::map<std::string, float> gateZ;
    game::IngredientsType randomGateIngredient = game::IngredientsType::Cream;
    int income = 0;
    int coins = 0;
    // What the run's --report wrote at its end.
    nlohmann::json report;
    std::string error;
};

std::vector<bool> ShownLayers(const game::BaseCollectable& cake) {
    std::vector<bool> shown;
    if (const game::Version* version = cake.CurrentVersion()) {
        const engine::Transform* root = version->transform();
        for (int i = 0; i < root->childCount(); ++i) {
            shown.push_back(root->GetChild(i)->gameObject()->activeSelf());
        }
    }
    return shown;
}

// The obstacle nearest to where a cake left the stack, if one is close enough to have taken it.
std::string ObstacleAt(const RunLog& log, float z) {
    std::string nearest;
    float best = 4.0f;
    for (const auto& [name, oz] : log.obstacleZ) {
        if (std::fabs(oz - z) < best) {
            best = std::fabs(oz - z);
            nearest = name;
        }
    }
    return nearest;
}

// Lost cakes are put down to the obstacle where they left the stack, and the cakes released in
// the same frame to the obstacle that took the first cake behind them.
void Attribute(std::vector<Stint*>& leaving, const RunLog& log) {
    std::sort(leaving.begin(), leaving.end(),
              [](const Stint* a, const Stint* b) { return a->position < b->position; });
    std::string behind;
    for (Stint* stint : leaving) {
        if (stint->how == Leave::Fell || stint->how == Leave::Destroyed) {
            stint->obstacle = ObstacleAt(log, stint->lastStacked.z);
            behind = behind.empty() ? stint->obstacle : behind;
        } else if (stint->how == Leave::Released) {
            stint->obstacle = behind;
        }
    }
}

void Record(engine::Engine& engine, long long frame, RunLog& log) {
    const game::MainContainer* container = game::MainContainer::instance.Get();
    const game::GameManager* manager = game::GameManager::instance.Get();
    FrameLog& now = log.frames[static_cast<std::size_t>(frame)];
    const FrameLog& before = log.frames[static_cast<std::size_t>(frame - 1)];
    if (container == nullptr || manager == nullptr) {
        return;
    }
    now.stackZ = container->transform()->position().z;
    now.runnerSpeed = container->runner ? container->runner->speed : 0.0f;
    now.startGame = manager->startGame;
    now.scoreBoard = manager->scoreBoardStarted;
    now.sold = manager->selledPizzaValue;
    now.wealth = manager->CurrentWealth();
    const engine::Transform* stack = container->transform();
    for (int i = 1; i < stack->childCount(); ++i) {
        if (const auto* cake =
                stack->GetChild(i)->gameObject()->GetComponent<game::BaseCollectable>()) {
            now.stack.push_back(cake->gameObject()->name);
            now.stackWealth += cake->wealth;
        }
    }

    std::map<std::string, const game::BaseCollectable*> alive;
    for (engine::GameObject* root : engine.RootObjects()) {
        for (const auto* cake : root->GetComponentsInChildren<game::BaseCollectable>(true)) {
            alive[cake->gameObject()->name] = cake;
        }
    }
    for (const auto& [name, cake] : alive) {
        CakeLog& c = log.cakes[name];
        const Vector3 p = cake->transform()->position();
        c.positions[frame] = p;
        c.layers[frame] = engine::LayerMask::LayerToName(cake->gameObject()->layer);
        c.ingredients = cake->AddedIngredients();
        c.shownLayers = ShownLayers(*cake);
        const bool stacked = std::count(now.stack.begin(), now.stack.end(), name) != 0;
        const bool wasStacked = std::count(before.stack.begin(), before.stack.end(), name) != 0;
        if (stacked && !wasStacked) {
            c.stints.emplace_back().joined = frame;
        }
        const int previousWealth = c.gains.empty() ? 1 : c.gains.back().wealth;
        if (cake->wealth != previousWealth) {
            const auto last = c.positions.find(frame - 1);
            c.gains.push_back(
                {frame, cake->wealth, last != c.positions.end() ? last->second.z : p.z});
        }
    }
    std::vector<Stint*> leaving;
    for (std::size_t k = 0; k < before.stack.size(); ++k) {
        const std::string& name = before.stack[k];
        if (std::count(now.stack.begin(), now.stack.end(), name) != 0) {
            continue;
        }
        CakeLog& c = log.cakes[name];
        Stint& stint = c.stints.back();
        stint.left = frame;
        stint.position = static_cast<int>(k);
        stint.lastStacked = c.positions[frame - 1];
        leaving.push_back(&stint);
        const auto it = alive.find(name);
        if (it == alive.end()) {
            stint.how = Leave::Destroyed;
            continue;
        }
        const std::string layer = engine::LayerMask::LayerToName(it->second->gameObject()->layer);
        stint.how = layer == game::ConstantParams::SellLayer    ? Leave::Sold
                    : layer == game::ConstantParams::DeathLayer ? Leave::Fell
                                                                : Leave::Released;
    }
    Attribute(leaving, log);
    for (auto& [name, c] : log.cakes) {
        if (c.goneAt == 0 && alive.count(name) == 0) {
            c.goneAt = frame;
        }
    }
}

std::unique_ptr<RunLog> PlayTestLevel() {
    auto log = std::make_unique<RunLog>();
    log->frames.resize(TrackFrames + 1);
    testing_support::TempFolder folder;
    app::Options options = testing_support::TestLevelRun(folder, TrackDragScript());
    options.reportFile = folder.File("report.json");
    engine::Result<std::unique_ptr<app::GameSession>> opened = app::GameSession::Open(options);
    if (!opened) {
        log->error = opened.error();
        return log;
    }
    std::unique_ptr<app::GameSession> session = std::move(*opened);
    for (long long frame = 1; frame <= TrackFrames; ++frame) {
        session->Tick(frame, Dt);
        if (frame == 2) {
            engine::Engine& engine = session->engine();
            for (const char* name : {"Barrier", "Hole", "Hammer", "Masher", "Saturn", "Spike"}) {
                if (engine::GameObject* o = engine.FindByName(name)) {
                    log->obstacleZ[name] = o->transform()->position().z;
                }
            }
            for (const char* name : {"CreamMachine", "IngredientGate", "EnableNextLayerGate",
                                     "RandomIngredientGate", "TransformGate", "SellGate"}) {
                if (engine::GameObject* o = engine.FindByName(name)) {
                    log->gateZ[name] = o->transform()->position().z;
                }
            }
            if (engine::GameObject* gate = engine.FindByName("RandomIngredientGate")) {
                log->randomGateIngredient =
                    gate->GetComponent<game::RandomIngredientGenerator>()->SelectedIngredient();
            }
        }
        Record(session->engine(), frame, *log);
    }
    log->income = game::GameManager::instance->TotalIncome;
    log->coins = game::GameManager::instance->CoinAmount();
    bool written = false;
    session->Finish(written);
    if (!written) {
        log->error = "the report was not written";
        return log;
    }
    log->report = nlohmann::json::parse(testing_support::ReadFileBytes(options.reportFile));
    return log;
}

class TestLevelRun : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { run_ = PlayTestLevel().release(); }
    static void TearDownTestSuite() {
        delete run_;
        run_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(run_->error.empty()) << run_->error; }

    static const CakeLog& Cake(const std::string& name) { return run_->cakes.at(name); }
    static const FrameLog& At(long long frame) {
        return run_->frames.at(static_cast<std::size_t>(frame));
    }
    static RunLog* run_;
};

RunLog* TestLevelRun::run_ = nullptr;

TEST_F(TestLevelRun, TheHandPicksUpTheLooseCakesInItsLaneOnly) {
    // The first row, in the order the hand met them; the cake far out on the left stays put.
    const std::vector<std::string> firstRow = {"First0", "First1", "First2", "First3", "First4"};
    EXPECT_EQ(At(100).stack, firstRow);
    EXPECT_EQ(At(100).stackWealth, 5);
    const CakeLog& wide = Cake("Wide0");
    EXPECT_TRUE(wide.stints.empty());
    EXPECT_EQ(wide.goneAt, 0);
    EXPECT_EQ(wide.layers.rbegin()->second, game::ConstantParams::CollectableLayer);
    // Every cake placed on the level but that one joined the stack at some time.
    for (const auto& [name, cake] : run_->cakes) {
        EXPECT_EQ(cake.stints.empty(), name == "Wide0") << name;
    }
}

TEST_F(TestLevelRun, EachGateDressesEveryCakeOnceAndRaisesItsWealth) {
    // Cream +2, the first strawberry +2, the rare second layer +2, the random gate's ingredient
    // (all four it offers are worth 2), and the transformation into the rare layer +2.
    const std::vector<std::pair<std::string, int>> gates = {{"CreamMachine", 3},
                                                            {"IngredientGate", 5},
                                                            {"EnableNextLayerGate", 7},
                                                            {"RandomIngredientGate", 9},
                                                            {"TransformGate", 11}};
    for (const char* name : {"First0", "First1", "First2", "First3", "First4"}) {
        const CakeLog& cake = Cake(name);
        ASSERT_GE(cake.gains.size(), gates.size()) << name;
        for (std::size_t g = 0; g < gates.size(); ++g) {
            const WealthGain& gain = cake.gains[g];
            EXPECT_EQ(gain.wealth, gates[g].second) << name << " after " << gates[g].first;
            // The gain comes as the cake's front reaches the gate's trigger.
            EXPECT_NEAR(gain.z, run_->gateZ.at(gates[g].first) - 1.3f, 1.0f)
                << name << " at " << gates[g].first;
        }
    }
    // The next-layer gate cleared the strawberry; the random gate's ingredient is the only one.
    const CakeLog& survivor = Cake("First0");
    EXPECT_EQ(survivor.ingredients, std::vector<game::IngredientsType>{run_->randomGateIngredient});
    // The transformation hid the first layer and left the rare one showing.
    EXPECT_EQ(survivor.shownLayers, (std::vector<bool>{false, true}));
}

TEST_F(TestLevelRun, TheSellGateSellsTheCakesSteeredIntoItsLaneAtTheirWealth) {
    for (const char* name : {"First4", "First3"}) {
        const CakeLog& cake = Cake(name);
        ASSERT_EQ(cake.stints.size(), 1u) << name;
        const Stint& stint = cake.stints[0];
        EXPECT_EQ(stint.how, Leave::Sold) << name;
        EXPECT_NEAR(stint.lastStacked.z, run_->gateZ.at("SellGate") - 2.5f, 1.0f) << name;
        // It slides off to the gate's side and is gone a second later.
        EXPECT_GT(cake.positions.at(stint.left + 10).x, stint.lastStacked.x + 5.0f) << name;
        EXPECT_EQ(cake.goneAt, stint.left + 60) << name;
    }
    const long long soldAt = Cake("First3").stints[0].left;
    EXPECT_EQ(At(soldAt - 1).sold, 11);
    EXPECT_EQ(At(soldAt).sold, 22);
    EXPECT_EQ(At(TrackFrames).sold, 22);
    // The cake that was swung back in time stays, and the stack closes up behind the sale.
    EXPECT_EQ(At(soldAt + 30).stack, (std::vector<std::string>{"First0", "First1", "First2"}));
    EXPECT_EQ(At(soldAt + 30).stackWealth, 33);
}

// What each obstacle takes and which cakes, ahead of the one it took first, it scatters.
struct ObstacleCase {
    const char* obstacle;
    std::vector<std::string> lost;
    std::vector<std::string> released;
};

void PrintTo(const ObstacleCase& c, std::ostream* os) {
    *os << c.obstacle;
}

class TestLevelObstacle : public TestLevelRun,
                          public ::testing::WithParamInterface<ObstacleCase> {};

TEST_P(TestLevelObstacle, TakesTheCakesThatRunIntoItAndScattersThoseAhead) {
    std::vector<std::string> lost;
    std::vector<std::string> released;
    for (const auto& [name, cake] : run_->cakes) {
        for (const Stint& stint : cake.stints) {
            if (stint.left == 0 || stint.obstacle != GetParam().obstacle) {
                continue;
            }
            (stint.how == Leave::Released ? released : lost).push_back(name);
        }
    }
    std::sort(lost.begin(), lost.end());
    std::sort(released.begin(), released.end());
    std::vector<std::string> expectedLost = GetParam().lost;
    std::vector<std::string> expectedReleased = GetParam().released;
    std::sort(expectedLost.begin(), expectedLost.end());
    std::sort(expectedReleased.begin(), expectedReleased.end());
    EXPECT_EQ(lost, expectedLost);
    EXPECT_EQ(released, expectedReleased);
}

INSTANTIATE_TEST_SUITE_P(
    Track, TestLevelObstacle,
    ::testing::Values(
        // The second cake swung into the barrier; the five ahead of it scatter.
        ObstacleCase{"Barrier", {"First1"}, {"First2", "Second0", "Second1", "Second2", "Second3"}},
        // Only the front cake lagged into the hole.
        ObstacleCase{"Hole", {"Third2"}, {}},
        // The front cake rides out under the head as it swings up; the two ahead of it scatter.
        ObstacleCase{"Hammer", {"Third0", "Second0"}, {"Fourth0", "Fourth1", "Third1"}},
        ObstacleCase{"Masher", {"Fifth2", "Fifth1"}, {}},
        ObstacleCase{"Saturn", {"Sixth2", "Sixth1", "Sixth0", "Fifth0"}, {}},
        // The spike takes the first cake that trips it, then lies flat.
        ObstacleCase{"Spike", {"Seventh2"}, {}}),
    [](const auto& info) { return std::string(info.param.obstacle); });

TEST_F(TestLevelRun, ReleasedCakesLandFreeAheadOfWhereTheyWereWithinHalfASecond) {
    int landed = 0;
    for (const auto& [name, cake] : run_->cakes) {
        for (const Stint& stint : cake.stints) {
            if (stint.left == 0 || stint.how != Leave::Released) {
                continue;
            }
            // The scatter is tweened from where the cake stood when it was let go; one that the
            // stack picks up again before it lands is not where the scatter put it.
            const long long done = stint.left + 29;
            bool free = true;
            for (long long f = stint.left; f <= done; ++f) {
                free = free && cake.layers.at(f) == game::ConstantParams::CollectableLayer;
            }
            if (!free) {
                continue;
            }
            const Vector3 at = cake.positions.at(done);
            const float ahead = at.z - stint.lastStacked.z;
            EXPECT_GE(at.x, -6.5f) << name;
            EXPECT_LE(at.x, 6.5f) << name;
            EXPECT_NEAR(at.y, 0.0f, 1e-4f) << name;
            // A whole number of units, 2 to 5, ahead.
            EXPECT_NEAR(ahead, std::round(ahead), 1e-3f) << name;
            EXPECT_GE(std::round(ahead), 2.0f) << name;
            EXPECT_LE(std::round(ahead), 5.0f) << name;
            // And it lies there until the stack comes for it.
            if (cake.layers.at(done + 10) == game::ConstantParams::CollectableLayer) {
                EXPECT_EQ(cake.positions.at(done + 10), at) << name;
            }
            ++landed;
        }
    }
    EXPECT_GE(landed, 3);
}

TEST_F(TestLevelRun, CakesThatFallIntoTheHoleDropAndGoTwoSecondsLater) {
    const CakeLog& cake = Cake("Third2");
    ASSERT_EQ(cake.stints.size(), 1u);
    const Stint& stint = cake.stints[0];
    EXPECT_EQ(stint.how, Leave::Fell);
    EXPECT_LT(cake.positions.at(stint.left + 30).y, stint.lastStacked.y - 4.0f);
    EXPECT_EQ(cake.goneAt, stint.left + 120);
}

TEST_F(TestLevelRun, TheSpikePushesTheStackBackFourUnitsAndTheRunGoesOn) {
    const Stint& tripped = Cake("Seventh2").stints.back();
    const long long hit = tripped.left;
    const float z0 = At(hit - 1).stackZ;
    EXPECT_FALSE(At(hit).startGame);
    EXPECT_EQ(At(hit).runnerSpeed, 0.0f);
    // Half a second back, easing out.
    for (long long f = hit; f < hit + 29; ++f) {
        EXPECT_LT(At(f + 1).stackZ, At(f).stackZ) << f;
    }
    EXPECT_NEAR(At(hit + 29).stackZ, z0 - 4.0f, 1e-3f);
    // Eight of its thirty steps in, OutSine has covered sin(pi/2 * 8/30) of the way.
    EXPECT_NEAR(z0 - At(hit + 7).stackZ, 4.0f * std::sin(1.5707963f * 8.0f / 30.0f), 1e-3f);
    EXPECT_TRUE(At(hit + 30).startGame);
    // Then forward again, back to full speed about a second later.
    EXPECT_GT(At(hit + 45).stackZ, At(hit + 30).stackZ);
    EXPECT_NEAR(At(hit + 150).stackZ - At(hit + 90).stackZ, 20.0f, 0.1f);
    // The cakes behind the tripped one ride over the flattened spike.
    EXPECT_EQ(At(TrackFrames).stack,
              (std::vector<std::string>{"First0", "First2", "Third1", "Seventh0"}));
}

TEST_F(TestLevelRun, TheGameManagersWealthFollowsTheStack) {
    // The wealth routine sums the stack at its own pace: it has caught up at each quiet stretch.
    for (long long f : {100LL, 400LL, 600LL, 1000LL, 1500LL, 1600LL}) {
        EXPECT_EQ(At(f).wealth, At(f).stackWealth) << "frame " << f;
    }
    // Two cakes dressed by all five gates and two plain ones; the spike's last take, a few frames
    // before the end, is not summed yet.
    EXPECT_EQ(At(TrackFrames).stackWealth, 11 + 11 + 1 + 1);
}

// The run's report against what the test watched: the cakes each obstacle took (under the type
// of its component), those sold and scattered, and the stack and the time at the score board.
TEST_F(TestLevelRun, TheReportCountsWhatTheRunWatched) {
    const std::map<std::string, std::string> kindOf = {
        {"Barrier", "Obstacle"}, {"Hole", "Hole"},     {"Hammer", "Hammer"},
        {"Masher", "Masher"},    {"Saturn", "Saturn"}, {"Spike", "SpikeSmooth"}};
    long long board = 0;
    while (board < TrackFrames && !At(board).scoreBoard) {
        ++board;
    }
    ASSERT_LT(board, TrackFrames) << "the run reaches the score board";
    nlohmann::json lost = {{"sold", 0}};
    int freeAtStart = 0;
    int scattered = 0;
    int scatteredLeft = 0;
    const std::vector<std::string>& stackAtBoard = At(board).stack;
    for (const auto& [name, cake] : run_->cakes) {
        freeAtStart += cake.layers.count(2) != 0 &&
                       cake.layers.at(2) == game::ConstantParams::CollectableLayer;
        bool released = false;
        for (const Stint& stint : cake.stints) {
            if (stint.left == 0 || stint.left > board) {
                continue;
            }
            if (stint.how == Leave::Sold) {
                lost["sold"] = lost["sold"].get<int>() + 1;
            } else if (stint.how == Leave::Released) {
                released = true;
            } else {
                const std::string kind = kindOf.at(stint.obstacle);
                lost[kind] = lost.value(kind, 0) + 1;
            }
        }
        scattered += released;
        scatteredLeft +=
            released && std::count(stackAtBoard.begin(), stackAtBoard.end(), name) == 0;
    }
    const nlohmann::json& report = run_->report;
    EXPECT_EQ(report["scene"], "Scenes/TestLevel");
    EXPECT_EQ(report["level"], 1);
    EXPECT_EQ(report["freeCakesAtStart"], freeAtStart);
    EXPECT_EQ(report["cakesLost"], lost);
    EXPECT_EQ(report["soldWealth"], At(TrackFrames).sold);
    EXPECT_EQ(report["scattered"], scattered);
    EXPECT_EQ(report["scatteredNotPickedUp"], scatteredLeft);
    // The board counts the stack as the frame that starts it finds it.
    EXPECT_EQ(report["cakesAtScoreBoard"], At(board - 1).stack.size());
    EXPECT_EQ(report["wealthAtScoreBoard"], At(board - 1).stackWealth);
    // From the tap in frame 2 to the start of the board's frame.
    EXPECT_NEAR(report["secondsToScoreBoard"].get<double>(), static_cast<double>(board - 2) * Dt,
                1e-4);
    EXPECT_EQ(report["income"], run_->income);
    EXPECT_GT(run_->income, 0);
    EXPECT_EQ(report["coins"], run_->coins);
}

}  // namespace
