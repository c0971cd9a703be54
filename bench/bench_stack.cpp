#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>

#include "engine/assets/asset_database.h"
#include "engine/core/tag_manager.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/reflect/assets.h"
#include "engine/render/render_assets.h"
#include "engine/runtime/engine.h"
#include "game/game_components.h"
#include "game/runner/runner_auto_move.h"
#include "game/stack/collector.h"
#include "game/stack/main_container.h"
#include "game/state/constant_params.h"
#include "game/state/game_manager.h"

namespace {

constexpr float StackDt = 1.0f / 60.0f;
// Ten seconds of play: twenty cakes joining, each pulse reaching some way down the stack.
constexpr int MeasuredFrames = 600;
// A cake joins the stack this often, each join starting a pulse down the whole stack.
constexpr int FramesPerJoin = 30;

int StackLayer(const char* name) {
    return engine::LayerMask::NameToLayer(name);
}

// A running level's stack: the runner moving forward with the container, the hand (child 0)
// weaving across the track with the collector, and `cakes` of the game's cake template behind
// it, following, swaying and pulsing. Every half second the last cake falls off and is swept up
// again, as a fresh cake would join, so that pulses keep running down the stack at constant
// height.
class StackRun {
  public:
    explicit StackRun(int cakes) : cakes_(cakes) {
        engine_->Provide<engine::RenderAssets>(&renderAssets_);
        game::RegisterGameComponents();
        assets_ = std::move(*engine::AssetDatabase::Open(CAKERUN_CONTENT_DIR));
        engine_->Provide<engine::ContentFolder>(assets_.get());
        assets_->ApplyProject(*engine_);

        manager_ = engine_->CreateGameObject("GameManager")->AddComponent<game::GameManager>();
        engine::GameObject* runner = engine_->CreateGameObject("Runner");
        runner->tag = game::ConstantParams::PlayerTag;
        runner->AddComponent<game::RunnerAutoMove>()->speed = 20.0f;
        runner->AddComponent<engine::BoxCollider>()->SetSize({2.0f, 2.0f, 1.0f});
        container_ = runner->AddComponent<game::MainContainer>();
        engine::GameObject* hand = engine_->CreateGameObject("Hand");
        hand->transform()->SetParent(runner->transform(), false);
        hand->layer = StackLayer(game::ConstantParams::CollectedCollectableLayer);
        auto* trigger = hand->AddComponent<engine::BoxCollider>();
        trigger->SetSize({2.0f, 2.0f, 1.0f});
        trigger->SetIsTrigger(true);
        collector_ = hand->AddComponent<game::Collector>();

        for (int i = 0; i < cakes_; ++i) {
            engine::GameObject* cake =
                engine::Assets::Instantiate("Prefabs/Cake", engine::Vector3(0.0f, 0.0f, 30.0f),
                                            engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
            collector_->OnTriggerEnter(*cake->GetComponent<engine::Collider>());
        }
        engine_->Tick(StackDt);
        manager_->startGame = true;
        // Until the pulses of the joins above have run out and those of the regular joins run
        // down the whole stack.
        const int pulseFrames = static_cast<int>(static_cast<float>(cakes_) * 0.05f / StackDt);
        Frames(pulseFrames + 60);
    }

    // Seconds of `count` frames.
    double Frames(int count) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < count; ++i) {
            Frame();
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }

    // Every cake made is still on the stack, behind the hand.
    bool Stacked() const { return container_->transform()->childCount() == cakes_ + 1; }

  private:
    void Frame() {
        if (++frame_ % FramesPerJoin == 0) {
            Rejoin();
        }
        // A steady weave across most of the track's width.
        const float x = 6.0f * std::sin(static_cast<float>(frame_) * StackDt * 2.0f);
        engine::Transform* hand = collector_->transform();
        hand->SetLocalPosition({x, 0.0f, hand->localPosition().z});
        engine_->Tick(StackDt);
    }

    void Rejoin() {
        engine::Transform* stack = container_->transform();
        engine::Transform* last = stack->GetChild(stack->childCount() - 1);
        last->SetParent(nullptr, true);
        last->gameObject()->layer = StackLayer(game::ConstantParams::CollectableLayer);
        collector_->OnTriggerEnter(*last->gameObject()->GetComponent<engine::Collider>());
    }

    int cakes_;
    int frame_ = 0;
    engine::RenderAssets renderAssets_;
    std::unique_ptr<engine::Engine> engine_ = std::make_unique<engine::Engine>(1);
    std::unique_ptr<engine::AssetDatabase> assets_;
    engine::Ref<game::GameManager> manager_;
    engine::Ref<game::MainContainer> container_;
    engine::Ref<game::Collector> collector_;
};

// Seconds per frame of a stack that high. The game's singletons belong to one level at a time,
// so each stack is built, measured and gone before the next.
double SecondsPerFrame(int cakes, bool& stacked) {
    StackRun run(cakes);
    const double seconds = run.Frames(MeasuredFrames);
    stacked = stacked && run.Stacked();
    return seconds / MeasuredFrames;
}

// The logic of a frame (no renderer) with 30 and with 300 cakes on the stack, and the ratio of
// the two: 10 is a stack whose cost grows with its height and no faster.
void BM_StackFrame(benchmark::State& state) {
    double shortSeconds = 0.0;
    double tallSeconds = 0.0;
    bool stacked = true;
    for (auto _ : state) {
        shortSeconds += SecondsPerFrame(30, stacked);
        tallSeconds += SecondsPerFrame(300, stacked);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["us_per_frame_30"] = shortSeconds / iterations * 1e6;
    state.counters["us_per_frame_300"] = tallSeconds / iterations * 1e6;
    state.counters["ratio_300_to_30"] = tallSeconds / shortSeconds;
    state.counters["stacked_as_built"] = stacked ? 1.0 : 0.0;
}
BENCHMARK(BM_StackFrame)->Unit(benchmark::kMillisecond);

}  // namespace
