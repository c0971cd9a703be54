#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl_window.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_painter.h"

namespace {

constexpr int Width = 1080;
constexpr int Height = 1920;
constexpr int TextCount = 200;

// An interface of 200 short texts, as counters and labels read, and the renderer's screen batch
// to build its frame into. What is measured is the CPU side of the interface's frame as the
// engine runs it: the layout pass, then walking the canvas, laying out or reusing the glyphs and
// writing the batch's vertices; not the upload and the draw, which the batch does when flushed.
struct Interface {
    std::unique_ptr<engine::platform::SdlWindow> window;
    std::unique_ptr<engine::gl::GlRenderer> renderer;
    std::unique_ptr<engine::UiPainter> painter;
    engine::Engine world{1};
    std::vector<engine::Text*> texts;
    std::vector<std::string> strings[2];
    int frame = 0;

    bool Open(benchmark::State& state) {
        engine::platform::SdlWindow::Settings settings;
        settings.hidden = true;
        settings.vsync = false;
        settings.offscreen = true;
        auto opened = engine::platform::SdlWindow::Open(settings);
        if (!opened) {
            state.SkipWithError(opened.error().c_str());
            return false;
        }
        window = std::move(*opened);
        engine::Font font;
        if (const engine::Status loaded =
                font.Load(CAKERUN_CONTENT_DIR "/Fonts/DejaVuSans-Bold.ttf");
            !loaded) {
            state.SkipWithError(loaded.error().c_str());
            return false;
        }
        auto created = engine::gl::GlRenderer::Create(window->es(), std::move(font));
        if (!created) {
            state.SkipWithError(created.error().c_str());
            return false;
        }
        renderer = std::move(*created);
        if (!renderer->text().HasFont()) {
            state.SkipWithError("the font did not load");
            return false;
        }
        painter = std::make_unique<engine::UiPainter>(renderer->cache(), renderer->screen(),
                                                      renderer->text());
        world.SetScreenSize(Width, Height);
        engine::GameObject* canvas = world.CreateGameObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* root = canvas->AddComponent<engine::RectTransform>();
        root->anchorMin = {0.0f, 0.0f};
        root->anchorMax = {1.0f, 1.0f};
        root->sizeDelta = {0.0f, 0.0f};
        for (int i = 0; i < TextCount; ++i) {
            engine::GameObject* object = world.CreateGameObject("Text");
            object->transform()->SetParent(canvas->transform(), false);
            auto* rect = object->AddComponent<engine::RectTransform>();
            rect->anchoredPosition = {static_cast<float>((i % 5) * 200 - 400),
                                      static_cast<float>((i / 5) * 45 - 900)};
            rect->sizeDelta = {200.0f, 40.0f};
            auto* text = object->AddComponent<engine::Text>();
            text->fontSize = 28.0f;
            text->color = {1.0f, 1.0f, 1.0f, 1.0f};
            strings[0].push_back("Coins " + std::to_string(1000 + i));
            strings[1].push_back("Coins " + std::to_string(2000 + i));
            text->text = strings[0].back();
            texts.push_back(text);
        }
        world.Tick(1.0f / 60.0f);
        Build();
        return true;
    }

    // The next frame's strings for `count` texts, a different run of them each frame.
    void Change(int count) {
        ++frame;
        const auto& next = strings[frame % 2];
        for (int k = 0; k < count; ++k) {
            const auto i = static_cast<std::size_t>((frame * count + k) % TextCount);
            texts[i]->text = next[i];
        }
    }

    void Build() {
        world.ui.LayOut(world);
        renderer->screen().Begin(Width, Height);
        painter->AddToBatch(world, nullptr);
    }
};

// A frame in which a tenth of the texts change, as the coin count-up and the tower labels do.
void BM_InterfaceFrame(benchmark::State& state) {
    Interface ui;
    if (!ui.Open(state)) {
        return;
    }
    const int changed = static_cast<int>(state.range(0));
    for (auto _ : state) {
        ui.Change(changed);
        ui.Build();
    }
    state.counters["texts"] = TextCount;
    state.counters["changed"] = changed;
}
BENCHMARK(BM_InterfaceFrame)->Arg(20)->Unit(benchmark::kMicrosecond);

// Frames in which every text changes against frames in which none does, timed apart, for what
// one text costs either way.
void BM_ChangedAgainstUnchangedText(benchmark::State& state) {
    Interface ui;
    if (!ui.Open(state)) {
        return;
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration changed{};
    Clock::duration unchanged{};
    for (auto _ : state) {
        ui.Change(TextCount);
        const Clock::time_point start = Clock::now();
        ui.Build();
        const Clock::time_point middle = Clock::now();
        ui.Build();
        const Clock::time_point end = Clock::now();
        changed += middle - start;
        unchanged += end - middle;
    }
    const double texts = static_cast<double>(state.iterations()) * TextCount;
    const double changedNs = std::chrono::duration<double, std::nano>(changed).count() / texts;
    const double unchangedNs = std::chrono::duration<double, std::nano>(unchanged).count() / texts;
    state.counters["changed_ns_per_text"] = changedNs;
    state.counters["unchanged_ns_per_text"] = unchangedNs;
    state.counters["ratio"] = changedNs / unchangedNs;
}
BENCHMARK(BM_ChangedAgainstUnchangedText)->Unit(benchmark::kMicrosecond);

}  // namespace
