#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/runtime/engine.h"

namespace {

// A behaviour with the least work a real one does each frame.
class IdleBehaviour : public engine::Behaviour {
  public:
    void Update() override { ++frames; }
    long long frames = 0;
};

std::unique_ptr<engine::Engine> MakeWorld(int behaviours) {
    auto world = std::make_unique<engine::Engine>(1);
    // A few hundred objects carry the behaviours, as cakes and props of a level do.
    constexpr int PerObject = 50;
    for (int made = 0; made < behaviours;) {
        engine::GameObject* go = world->CreateGameObject("Prop");
        for (int i = 0; i < PerObject && made < behaviours; ++i, ++made) {
            go->AddComponent<IdleBehaviour>();
        }
    }
    world->Tick(1.0f / 60.0f);
    return world;
}

void BM_IdleFrame(benchmark::State& state) {
    const int behaviours = static_cast<int>(state.range(0));
    auto world = MakeWorld(behaviours);
    for (auto _ : state) {
        world->Tick(1.0f / 60.0f);
    }
    // Seconds per behaviour per frame; printed with an SI prefix ("4n" is 4 ns).
    state.counters["per_behaviour"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * behaviours,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_IdleFrame)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Growth: the cost per behaviour at 100,000 over the cost at 10,000; 1.0 is linear.
void BM_IdleFrameGrowth(benchmark::State& state) {
    auto small = MakeWorld(10000);
    auto large = MakeWorld(100000);
    double smallSeconds = 0.0;
    double largeSeconds = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        small->Tick(1.0f / 60.0f);
        const auto t1 = std::chrono::steady_clock::now();
        large->Tick(1.0f / 60.0f);
        const auto t2 = std::chrono::steady_clock::now();
        smallSeconds += std::chrono::duration<double>(t1 - t0).count();
        largeSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["per_behaviour_ratio"] = (largeSeconds / 100000.0) / (smallSeconds / 10000.0);
}
BENCHMARK(BM_IdleFrameGrowth)->Unit(benchmark::kMillisecond);

}  // namespace
