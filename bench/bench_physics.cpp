#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/engine.h"

namespace {

constexpr float Dt = 1.0f / 60.0f;

// A level's worth of trigger boxes (coins, gates, pads): spread along z as a track is, so a
// longer level holds more volumes at the same density. One in twenty is carried by code each
// step, as moving obstacles and the runner's volumes are.
class PhysicsScene {
  public:
    explicit PhysicsScene(int volumes) : engine_(std::make_unique<engine::Engine>(1)) {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> x(-5.0f, 5.0f);
        std::uniform_real_distribution<float> y(0.0f, 2.0f);
        std::uniform_real_distribution<float> z(0.0f, static_cast<float>(volumes));
        for (int i = 0; i < volumes; ++i) {
            engine::GameObject* go = engine_->CreateGameObject("Volume");
            go->transform()->SetPosition({x(random), y(random), z(random)});
            go->AddComponent<engine::BoxCollider>()->SetIsTrigger(i % 2 == 0);
            if (i % 20 == 0) {
                go->AddComponent<engine::Rigidbody>()->isKinematic = true;
                movers_.push_back(go->transform());
            }
        }
        engine_->physics.Step(Dt);
    }

    // The movers drift a little along the track and back, so the scene keeps its shape.
    void Step() {
        const float drift = (step_++ / 120) % 2 == 0 ? 0.05f : -0.05f;
        for (engine::Transform* t : movers_) {
            t->SetPosition(t->position() + engine::Vector3(0.0f, 0.0f, drift));
        }
        benchmark::DoNotOptimize(engine_->physics.Step(Dt));
    }

    std::size_t Touching() const { return engine_->physics.TouchingCount(); }

  private:
    std::unique_ptr<engine::Engine> engine_;
    std::vector<engine::Transform*> movers_;
    long long step_ = 0;
};

void BM_PhysicsStep(benchmark::State& state) {
    PhysicsScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene.Step();
    }
    state.counters["touching_pairs"] = static_cast<double>(scene.Touching());
}
BENCHMARK(BM_PhysicsStep)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// Growth: a step with 20,000 volumes over a step with 2,000, stepped in turn; 10 is linear.
void BM_PhysicsStepGrowth(benchmark::State& state) {
    PhysicsScene small(2000);
    PhysicsScene large(20000);
    double smallSeconds = 0.0;
    double largeSeconds = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        small.Step();
        const auto t1 = std::chrono::steady_clock::now();
        large.Step();
        const auto t2 = std::chrono::steady_clock::now();
        smallSeconds += std::chrono::duration<double>(t1 - t0).count();
        largeSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["step_ratio"] = largeSeconds / smallSeconds;
}
BENCHMARK(BM_PhysicsStepGrowth)->Unit(benchmark::kMillisecond);

}  // namespace
