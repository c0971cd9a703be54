#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/game_session.h"
#include "engine/core/log.h"
#include "support/temp_folder.h"
#include "support/test_level_options.h"

namespace {

// Frames before the measured ones: the start tap taken, the run under way and the HUD settled.
constexpr long long LeadFrames = 600;
constexpr long long MeasuredFrames = 600;

using Clock = std::chrono::steady_clock;

// Level 1 opened headless and ticked to the middle of its run, started by the scripted tap, or
// as long on its start panel (the interface still, the level waiting under it).
class MidRun {
  public:
    MidRun(benchmark::State& state, bool tapped) {
        app::Options options;
        options.headless = true;
        options.tapStart = tapped;
        options.contentDir = CAKERUN_CONTENT_DIR;
        options.dataDir = folder_.File("data");
        options.levelScene = "Scenes/Level1";
        engine::Result<std::unique_ptr<app::GameSession>> opened = app::GameSession::Open(options);
        if (!opened) {
            state.SkipWithError("the level did not open");
            return;
        }
        session_ = std::move(*opened);
        for (; frame_ <= LeadFrames; ++frame_) {
            session_->Tick(frame_, testing_support::Dt);
        }
    }
    bool open() const { return session_ != nullptr; }
    app::GameSession& session() { return *session_; }
    // The next frame's number.
    long long& frame() { return frame_; }

  private:
    testing_support::TempFolder folder_;
    std::unique_ptr<app::GameSession> session_;
    long long frame_ = 1;
};

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// The level's measured frames after its lead-in, each as `frame` plays it and times the part it
// measures; the time reported is per frame.
template <class Frame>
void TimeFrames(benchmark::State& state, bool tapped, Frame frame) {
    const engine::Log::Sink previous =
        engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
    for (auto _ : state) {
        MidRun run(state, tapped);
        if (!run.open()) {
            break;
        }
        double seconds = 0.0;
        for (long long i = 0; i < MeasuredFrames; ++i, ++run.frame()) {
            seconds += frame(run);
        }
        state.SetIterationTime(seconds / MeasuredFrames);
    }
    engine::Log::SetSink(previous);
}

// Whole frames of the level's run, as `--headless` plays them.
void BM_HeadlessTick(benchmark::State& state, bool tapped) {
    TimeFrames(state, tapped, [](MidRun& run) {
        const Clock::time_point start = Clock::now();
        run.session().Tick(run.frame(), testing_support::Dt);
        return Seconds(Clock::now() - start);
    });
}
BENCHMARK_CAPTURE(BM_HeadlessTick, Running, true)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_HeadlessTick, StartPanel, false)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(5);

// The layout pass alone over the same frames: the tick's two passes, timed apart from the rest.
void BM_LayoutInTick(benchmark::State& state, bool tapped) {
    TimeFrames(state, tapped, [](MidRun& run) {
        run.session().Tick(run.frame(), testing_support::Dt);
        // A frame's code has run: the next pass finds what it left, as the tick's first pass of
        // the following frame does.
        engine::Engine& world = run.session().engine();
        const Clock::time_point start = Clock::now();
        world.ui.LayOut(world);
        return Seconds(Clock::now() - start);
    });
}
BENCHMARK_CAPTURE(BM_LayoutInTick, Running, true)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_LayoutInTick, StartPanel, false)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(5);

}  // namespace
