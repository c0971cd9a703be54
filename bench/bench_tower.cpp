#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/render_assets.h"
#include "engine/runtime/engine.h"
#include "game/game_components.h"
#include "game/score/score_tower_block.h"
#include "game/score/score_tower_generator.h"
#include "game/score/score_tower_indicator.h"
#include "game/state/constant_params.h"

namespace {

// The tower keeps 50 units of blocks ahead of the climb (one block recycled per block entered
// from 50 units up), so a climb must not pass more than that in a frame: 10,000 units in two
// seconds of ease peak at 131 units a frame at 60 Hz, 33 at 240 Hz.
constexpr float Dt = 1.0f / 240.0f;
constexpr int ClimbFrames = 3 * 240 + 1;

// The tower of the game's block template with its indicator at the base, as the end stretch
// lays them out, climbing `units` in the indicator's two seconds.
class TowerClimb {
  public:
    explicit TowerClimb(int units) : units_(units) {
        engine_->Provide<engine::RenderAssets>(&renderAssets_);
        game::RegisterGameComponents();
        assets_ = std::move(*engine::AssetDatabase::Open(CAKERUN_CONTENT_DIR));
        engine_->Provide<engine::ContentFolder>(assets_.get());
        engine::GameObject* indicator = engine_->CreateGameObject("Indicator");
        indicator->tag = game::ConstantParams::ScoreTowerIndicatorTag;
        auto* box = indicator->AddComponent<engine::BoxCollider>();
        box->SetSize({4.0f, 0.5f, 6.0f});
        box->SetIsTrigger(true);
        box->SetContinuous(true);
        indicator_ = indicator->AddComponent<game::ScoreTowerIndicator>();
        engine::GameObject* tower = engine_->CreateStaged("Tower");
        tower->transform()->SetPosition({0.0f, 0.0f, 3.0f});
        tower_ = tower->AddComponent<game::ScoreTowerGenerator>();
        tower_->scoreBlock = {"Score/ScoreBlock"};
        tower_->evenBoxColors.colorKeys = {{engine::Color{1, 0, 0, 1}, 0.0f}};
        tower_->oddBoxColors.colorKeys = {{engine::Color{0, 0, 1, 1}, 0.0f}};
        engine_->Adopt(tower);
        engine_->Tick(Dt);
    }

    // Seconds of the frames of the climb, from the call to the block it ends in.
    double Climb() {
        indicator_->MoveTo(static_cast<float>(units_));
        return Stand();
    }
    // Seconds of as many frames as a climb takes: one second's pause, two of climbing.
    double Stand() {
        const auto t0 = std::chrono::steady_clock::now();
        for (int frame = 0; frame < ClimbFrames; ++frame) {
            engine_->Tick(Dt);
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }

    // The block the climb ended in is the one its height falls in: recycling kept up.
    bool Reached() const {
        return tower_->lastBlock &&
               tower_->lastBlock->GetComponent<game::ScoreTowerBlock>()->Label()->text ==
                   std::to_string(units_ / 5 * 5);
    }
    int BlocksEntered() const { return units_ / 5; }

  private:
    int units_;
    engine::RenderAssets renderAssets_;
    std::unique_ptr<engine::Engine> engine_ = std::make_unique<engine::Engine>(1);
    std::unique_ptr<engine::AssetDatabase> assets_;
    engine::Ref<game::ScoreTowerIndicator> indicator_;
    engine::Ref<game::ScoreTowerGenerator> tower_;
};

// What a climb adds to its frames, per block entered: frames of a climb less the same frames of
// a tower standing still. The game's singletons belong to one level at a time, so each tower is
// built, measured and gone before the next.
double ClimbSecondsPerBlock(int units, bool& reached) {
    double idle = 0.0;
    {
        TowerClimb still(units);
        idle = still.Stand();
    }
    TowerClimb climb(units);
    const double seconds = climb.Climb();
    reached = reached && climb.Reached();
    return (seconds - idle) / climb.BlocksEntered();
}

// A climb of 10,000 units (recycling all the way) over one of 100, per block entered; 1 is a
// climb whose cost does not grow with the tower it has passed.
void BM_TowerClimbPerBlock(benchmark::State& state) {
    // The climb's developer line, once per climb, is not what is measured.
    const engine::Log::Sink quiet =
        engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
    double shortSeconds = 0.0;
    double longSeconds = 0.0;
    bool reached = true;
    for (auto _ : state) {
        shortSeconds += ClimbSecondsPerBlock(100, reached);
        longSeconds += ClimbSecondsPerBlock(10000, reached);
    }
    engine::Log::SetSink(quiet);
    const double iterations = static_cast<double>(state.iterations());
    state.counters["short_us_per_block"] = shortSeconds / iterations * 1e6;
    state.counters["long_us_per_block"] = longSeconds / iterations * 1e6;
    state.counters["per_block_ratio"] = longSeconds / shortSeconds;
    state.counters["reached_the_top"] = reached ? 1.0 : 0.0;
}
BENCHMARK(BM_TowerClimbPerBlock)->Unit(benchmark::kMillisecond);

}  // namespace
