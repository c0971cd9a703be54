#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "support/level_play.h"
#include "support/temp_folder.h"

namespace {

// Seconds of CPU the whole process spent, all threads (content loading uses several).
double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// The CPU the level's play took, its ticks alone: opening the game is not counted.
double PlaySeconds(const std::string& scene, bool autoplay, int& income) {
    const testing_support::TempFolder folder;
    engine::Result<std::unique_ptr<app::GameSession>> opened =
        testing_support::OpenLevel(folder, scene, autoplay);
    if (!opened) {
        return -1.0;
    }
    const double start = ProcessSeconds();
    const testing_support::LevelOutcome outcome = testing_support::PlayOpened(**opened);
    const double spent = ProcessSeconds() - start;
    income = outcome.income;
    return spent;
}

// One level played headless from its first frame to the top of the score tower, steered by the
// autopilot; the time is the CPU its ticks took. Beside it, the same level started by a tap and
// never steered, and the ratio of the two: what the autopilot itself costs.
void BM_AutoplayLevel(benchmark::State& state, const std::string& scene) {
    const engine::Log::Sink quiet =
        engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
    double bot = 0.0;
    double plain = 0.0;
    int botIncome = 0;
    int plainIncome = 0;
    for (auto _ : state) {
        const double b = PlaySeconds(scene, true, botIncome);
        const double p = PlaySeconds(scene, false, plainIncome);
        if (b < 0.0 || p < 0.0) {
            state.SkipWithError("the level did not open");
            return;
        }
        state.SetIterationTime(b);
        bot += b;
        plain += p;
    }
    engine::Log::SetSink(quiet);
    state.counters["bot_s"] = benchmark::Counter(bot, benchmark::Counter::kAvgIterations);
    state.counters["plain_s"] = benchmark::Counter(plain, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = bot / plain;
    state.counters["income"] = botIncome;
    state.counters["plain_income"] = plainIncome;
}

BENCHMARK_CAPTURE(BM_AutoplayLevel, Level1, std::string("Scenes/Level1"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
// The longest level, with every kind of gate and obstacle.
BENCHMARK_CAPTURE(BM_AutoplayLevel, Level20, std::string("Scenes/Level20"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_AutoplayLevel, TestLevel, std::string("Scenes/TestLevel"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
