#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include <tweeny/tweeny.h>

#include "engine/core/component.h"
#include "engine/runtime/engine.h"
#include "engine/tween/tween.h"

namespace {

constexpr float Dt = 1.0f / 60.0f;
// A few hundred objects own the values, as the props and cakes of a busy level would.
constexpr int ValuesPerOwner = 100;

class Holder : public engine::Component {};

float DurationOf(int i) {
    return 0.5f + 0.25f * static_cast<float>(i % 7);
}

// Float field tweens, OutQuad, repeating forever so that all stay active however long the run.
struct OurWorld {
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>(1);
    std::vector<float> values;

    OurWorld(int count, bool throughSetters) : values(static_cast<std::size_t>(count), 0.0f) {
        engine::Component* owner = nullptr;
        for (int i = 0; i < count; ++i) {
            if (i % ValuesPerOwner == 0) {
                owner = engine->CreateGameObject("Owner")->AddComponent<Holder>();
            }
            float* value = &values[static_cast<std::size_t>(i)];
            const engine::Tween tween =
                throughSetters ? engine::Tweens::Float(
                                     owner, [value] { return *value; },
                                     [value](float v) { *value = v; }, 1.0f, DurationOf(i))
                               : engine::Tweens::Field(owner, value, 1.0f, DurationOf(i));
            tween.Eased(engine::Ease::OutQuad).Looped(-1);
        }
    }
    void Frame() { engine->tweens.Advance(Dt); }
};

// The same work with tweeny: each value follows its own tween, stepped by the frame's share of
// its duration, restarted when it ends.
struct TweenyWorld {
    std::vector<tweeny::tween<float>> tweens;
    std::vector<float> steps;
    std::vector<float> values;

    explicit TweenyWorld(int count) : values(static_cast<std::size_t>(count), 0.0f) {
        tweens.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            const float duration = DurationOf(i);
            tweens.push_back(tweeny::from(0.0f)
                                 .to(1.0f)
                                 .during(static_cast<int>(duration * 1000.0f))
                                 .via(tweeny::easing::quadraticOut));
            steps.push_back(Dt / duration);
        }
    }
    void Frame() {
        for (std::size_t i = 0; i < tweens.size(); ++i) {
            tweeny::tween<float>& tween = tweens[i];
            values[i] = tween.step(steps[i]);
            if (tween.progress() >= 1.0f) {
                tween.seek(0.0f);
            }
        }
    }
};

void PerTween(benchmark::State& state, int count) {
    // Seconds per tween per frame; printed with an SI prefix ("4n" is 4 ns).
    state.counters["per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_OurTweens(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    OurWorld world(count, false);
    for (auto _ : state) {
        world.Frame();
        benchmark::DoNotOptimize(world.values.data());
    }
    PerTween(state, count);
}
BENCHMARK(BM_OurTweens)->Arg(64000)->Unit(benchmark::kMicrosecond);

// Through a getter and setter of game code: one indirect call per tween per frame.
void BM_OurSetterTweens(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    OurWorld world(count, true);
    for (auto _ : state) {
        world.Frame();
        benchmark::DoNotOptimize(world.values.data());
    }
    PerTween(state, count);
}
BENCHMARK(BM_OurSetterTweens)->Arg(64000)->Unit(benchmark::kMicrosecond);

void BM_Tweeny(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    TweenyWorld world(count);
    for (auto _ : state) {
        world.Frame();
        benchmark::DoNotOptimize(world.values.data());
    }
    PerTween(state, count);
}
BENCHMARK(BM_Tweeny)->Arg(64000)->Unit(benchmark::kMicrosecond);

// Both in turn within each iteration, so that both see the same machine load; below 1 is ahead.
void BM_OursOverTweeny(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    OurWorld ours(count, false);
    TweenyWorld theirs(count);
    double oursSeconds = 0.0;
    double theirsSeconds = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        ours.Frame();
        benchmark::DoNotOptimize(ours.values.data());
        const auto t1 = std::chrono::steady_clock::now();
        theirs.Frame();
        benchmark::DoNotOptimize(theirs.values.data());
        const auto t2 = std::chrono::steady_clock::now();
        oursSeconds += std::chrono::duration<double>(t1 - t0).count();
        theirsSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["ours_over_tweeny"] = oursSeconds / theirsSeconds;
}
BENCHMARK(BM_OursOverTweeny)->Arg(64000)->Unit(benchmark::kMillisecond);

}  // namespace
